// web_tests.mjs: the web build in headless Chromium: the record mode's frame log against the
// desktop capture tool's, the desktop's messages for broken files, and the show in real time
// (its first picture, a 3D scene, the rows it reads against the audio clock, keys, the sign-off).
// Run by scripts/web_test.sh; screenshots go to ZELTO_WEB_SHOTS when it is set.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";

import {
  binDir,
  clickPlay,
  desktopFrameLog,
  launchBrowser,
  projectFile,
  servePage,
  waitForWatch,
  webDir,
} from "./web_harness.mjs";

const signOff = "Haldorn - Vimmelkoor...";
const dataFile = projectFile("zelto.dat");
const moduleFile = projectFile("zeltomod.s3m");
const ended = () => window.zelto.status !== null;

let browser;
before(async () => (browser = await launchBrowser()));
after(() => browser.close());

// Runs `work` with a page on a served folder holding `extra` files.
async function withPage(extra, work) {
  const server = await servePage(extra);
  const page = await browser.newPage();
  try {
    await work(page, server);
    assert.deepEqual(page.errors, [], "the page threw");
  } finally {
    await page.close();
    server.close();
  }
}

// A fingerprint of what the canvas shows now.
const canvasHash = (page) =>
  page.evaluate(() => {
    const pixels = document.getElementById("picture").getContext("2d").getImageData(0, 0, 320, 200).data;
    let hash = 0;
    let lit = 0;
    for (let i = 0; i < pixels.length; ++i) {
      hash = (Math.imul(hash, 31) + pixels[i]) | 0;
      if (i % 4 !== 3 && pixels[i] !== 0) ++lit;
    }
    return { hash, lit };
  });

// Counts the copies to the canvas and checks the first `checked` of them: afterwards the whole
// canvas must show the program's whole picture, although only the part that changed is copied.
function watchUploads(page, checked) {
  return page.addInitScript((checked) => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    const uploads = (window.uploads = { count: 0, partial: 0, checked: 0, wrong: [] });
    CanvasRenderingContext2D.prototype.putImageData = function (image, ...where) {
      put.call(this, image, ...where);
      ++uploads.count;
      const [, , , , width, height] = where;
      if (width * height < image.width * image.height) ++uploads.partial;
      if (uploads.checked === checked) return;
      ++uploads.checked;
      const shown = this.getImageData(0, 0, image.width, image.height).data;
      const first = shown.findIndex((value, i) => value !== image.data[i]);
      if (first !== -1) uploads.wrong.push({ upload: uploads.count, pixel: first >> 2 });
    };
  }, checked);
}

async function screenshot(page, name) {
  if (process.env.ZELTO_WEB_SHOTS) await page.screenshot({ path: join(process.env.ZELTO_WEB_SHOTS, name) });
}

describe("record mode", () => {
  const cases = [
    { name: "the project's own files", data: dataFile },
    { name: "a data file of random bytes", data: randomBytes(dataFile.length) },
  ];
  for (const { name, data } of cases) {
    test(`${name}: the frame log equals the desktop capture's, line for line`, async () => {
      const expected = desktopFrameLog(data, moduleFile).split("\n");
      await withPage({ "test.dat": data }, async (page, server) => {
        await page.goto(server.url("?record&data=test.dat"));
        const watch = await waitForWatch(page, ended, 180_000);
        assert.equal(watch.status, 0, await page.textContent("#messages"));
        const lines = watch.log.split("\n");
        const first = expected.findIndex((line, i) => lines[i] !== line);
        assert.equal(first, -1, `line ${first + 1}: the page has "${lines[first]}", the desktop "${expected[first]}"`);
        assert.equal(lines.length, expected.length);
        assert.ok(expected.length > 5000, "the desktop log covers the whole show");
        assert.equal(await page.getAttribute("#record a", "download"), "zelto.log");
      });
    });
  }
});

// What the desktop capture tool says, on both streams, for the same files.
function desktopSays(data, module) {
  const folder = mkdtempSync(join(tmpdir(), "zelto-desktop-"));
  try {
    writeFileSync(join(folder, "zelto.dat"), data);
    writeFileSync(join(folder, "zeltomod.s3m"), module);
    const run = spawnSync(join(binDir, "zelto-capture"), ["--no-video", "--log", "frames.log"], {
      cwd: folder,
      encoding: "utf8",
    });
    return { stdout: run.stdout, stderr: run.stderr, status: run.status };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

describe("broken modules show the desktop's messages in the page", () => {
  const noise = randomBytes(4096);
  const short = moduleFile.subarray(0, 3000);
  const cases = [
    { name: "a module of random bytes", query: "?module=noise.s3m", module: noise },
    { name: "a module cut short", query: "?module=short.s3m", module: short },
  ];
  for (const { name, query, module } of cases) {
    test(name, async () => {
      const desktop = desktopSays(dataFile, module);
      assert.notEqual(desktop.stderr, "", "the desktop has something to say");
      await withPage({ "noise.s3m": noise, "short.s3m": short }, async (page, server) => {
        await clickPlay(page, query, server);
        const watch = await waitForWatch(page, ended, 20_000);
        assert.equal(await page.textContent("#messages"), desktop.stderr);
        assert.equal(await page.textContent("#sign-off"), desktop.stdout);
        assert.equal(watch.status, desktop.status);
        assert.ok(await page.isHidden("#play-again"), "no Play again for a show that cannot play");
      });
    });
  }
});

describe("a file that cannot be downloaded is named, and Play stays disabled", () => {
  const cases = [
    { name: "the data file", query: "?data=absent.dat", missing: { "zelto.dat": "absent.dat" } },
    { name: "the module", query: "?module=absent.s3m", missing: { "zeltomod.s3m": "absent.s3m" } },
    {
      name: "both",
      query: "?data=absent.dat&module=absent.s3m",
      missing: { "zelto.dat": "absent.dat", "zeltomod.s3m": "absent.s3m" },
    },
  ];
  for (const { name, query, missing } of cases) {
    test(name, async () => {
      await withPage({}, async (page, server) => {
        await page.goto(server.url(query));
        await waitForWatch(page, ended, 20_000);
        const said = Object.entries(missing).map(
          ([file, url]) => `Cannot download ${file} from ${new URL(url, server.url())}: 404 File not found\n`,
        );
        assert.equal(await page.textContent("#messages"), said.join(""));
        assert.ok(await page.isDisabled("#play"));
        assert.equal(await page.textContent("#play"), "Play");
        assert.equal(await page.evaluate(() => window.zelto.plays), 0);
        await screenshot(page, `missing-${name.replaceAll(" ", "-")}.png`);
      });
    });
  }
});

// The show's length as the title card gives it, from the desktop capture's frame log (35 frames/s).
function showLength() {
  const frames = desktopFrameLog(dataFile, moduleFile).trim().split("\n").length - 1;
  const seconds = Math.round(frames / 35);
  return `${Math.floor(seconds / 60)} min ${seconds % 60} s`;
}

// Whether the page scrolls sideways, and how wide the picture is against the window's width.
const fit = (page) =>
  page.evaluate(() => ({
    sideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
    window: document.documentElement.clientWidth,
    picture: document.getElementById("picture").getBoundingClientRect().width,
  }));

describe("the page passed on", () => {
  test("opened from a file, it says how to serve it, with the README's line", async () => {
    const readme = readFileSync(fileURLToPath(new URL("../../README.md", import.meta.url)), "utf8");
    await withPage({}, async (page) => {
      await page.goto(pathToFileURL(join(webDir, "index.html")).href);
      assert.ok(await page.isVisible("#from-file"));
      const line = await page.textContent("#from-file pre");
      assert.match(readme, new RegExp(`^    ${line.replace(/[.]/g, "\\.")}( |$)`, "m"), "the README gives the same line");
      assert.ok(await page.isDisabled("#play"));
      assert.equal(await page.textContent("#play"), "Play");
      await screenshot(page, "from-file.png");
    });
  });

  test("served, the page does not show that", async () => {
    await withPage({}, async (page, server) => {
      await page.goto(server.url());
      await page.waitForSelector("#play:not([disabled])");
      assert.ok(await page.isHidden("#from-file"));
    });
  });

  test("the title card gives the show's length and its keys", async () => {
    await withPage({}, async (page, server) => {
      await page.goto(server.url());
      const about = await page.textContent("#title-card .about");
      assert.match(about, new RegExp(`lasts ${showLength()} `));
      assert.match(about, /F turns full screen on\s+and off/);
      assert.match(about, /every other key does nothing/);
    });
  });

  test("the icon, a description and a preview frame for link previews", async () => {
    await withPage({}, async (page, server) => {
      await page.goto(server.url());
      const meta = (selector) => page.getAttribute(selector, "content");
      assert.match(await meta("meta[name=description]"), /Vimmelkoor, a demo by Haldorn/);
      assert.equal(await meta("meta[property='og:title']"), "Haldorn - Vimmelkoor");
      assert.equal(await meta("meta[name='twitter:card']"), "summary_large_image");
      // Each picture as the browser decodes it: its size, and how much of it is not black.
      const picture = (url) =>
        page.evaluate(async (url) => {
          const image = new Image();
          image.src = url;
          await image.decode();
          const canvas = new OffscreenCanvas(image.width, image.height);
          const context = canvas.getContext("2d");
          context.drawImage(image, 0, 0);
          const pixels = context.getImageData(0, 0, image.width, image.height).data;
          let lit = 0;
          for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 30) ++lit;
          return { width: image.width, height: image.height, lit: lit / (image.width * image.height) };
        }, url);
      const icon = await picture(await page.getAttribute("link[rel=icon]", "href"));
      assert.deepEqual([icon.width, icon.height], [48, 48]);
      assert.ok(icon.lit > 0.2, "the icon shows something");
      const preview = await picture(await meta("meta[property='og:image']"));
      const size = [Number(await meta("meta[property='og:image:width']")), Number(await meta("meta[property='og:image:height']"))];
      assert.deepEqual([preview.width, preview.height], size);
      assert.deepEqual(size, [1200, 630]);
      assert.ok(preview.lit > 0.4, "the preview is a frame with much on it");
    });
  });

  test("on a 360 x 640 phone: no sideways scrolling, the picture as wide as the screen; Play again at the end", async () => {
    await withPage({ "fast.s3m": projectFile("zeltomod-fast.s3m") }, async (page, server) => {
      await page.setViewportSize({ width: 360, height: 640 });
      await page.goto(server.url("?module=fast.s3m"));
      await page.waitForSelector("#play:not([disabled])");
      assert.equal((await fit(page)).sideways, false, "the title card fits");
      await screenshot(page, "phone-title-card.png");
      await page.click("#play");
      await page.waitForFunction(() => window.zelto.firstPictureMs !== null);
      const playing = await fit(page);
      assert.equal(playing.sideways, false, "the show fits");
      assert.equal(playing.picture, playing.window, "the picture is as wide as the screen");
      await page.waitForTimeout(4000);
      await screenshot(page, "phone-show.png");

      await waitForWatch(page, ended, 60_000);
      assert.ok(await page.isVisible("#play-again"));
      assert.equal(await page.evaluate(() => document.activeElement.id), "play-again");
      assert.equal((await fit(page)).sideways, false, "the end fits");
      await screenshot(page, "phone-end.png");
      await page.click("#play-again");
      await page.waitForFunction(() => window.zelto.firstPictureMs !== null);
      assert.ok(await page.isHidden("#play-again"));
      assert.equal(await page.textContent("#sign-off"), "", "the last sign-off is cleared");
      const again = await waitForWatch(page, () => window.zelto.plays === 2, 60_000);
      assert.equal(again.status, 0);
      assert.equal(await page.textContent("#sign-off"), signOff);
      assert.equal(await page.textContent("#messages"), "");
      const positions = [...new Set(again.rows.map((row) => row.position))];
      assert.deepEqual(positions.slice(-3), [18, 19, 20], "the second time to the end too");
    });
  });
});

// When each row of the real song starts, from the desktop's frame log (to within a frame).
function desktopRowStarts() {
  const starts = new Map();
  for (const line of desktopFrameLog(dataFile, moduleFile).split("\n").slice(1, -1)) {
    const [, time, position, row] = line.split(" ");
    if (!starts.has(`${position}:${row}`)) starts.set(`${position}:${row}`, Number(time));
  }
  return starts;
}

// Each row the show read was read within a second of its start, on the audio output's clock.
function assertRowsFollowTheClock(rows, starts) {
  for (const { position, row, seconds } of rows) {
    const start = starts.get(`${position}:${row}`);
    assert.ok(Math.abs(seconds - start) < 1, `row ${position}:${row} starts at ${start} s, read at ${seconds} s`);
  }
}

describe("the show in real time", () => {
  let rowStarts;
  before(() => (rowStarts = desktopRowStarts()));

  test("the fast song: keys are dropped, F goes full screen, the sign-off comes under the picture", async () => {
    await withPage({ "fast.s3m": projectFile("zeltomod-fast.s3m") }, async (page, server) => {
      await watchUploads(page, 10_000);
      await clickPlay(page, "?module=fast.s3m", server);
      await page.waitForFunction(() => window.zelto.firstPictureMs !== null);
      for (const key of ["Escape", "Enter", "Space", "q", "Control+c", "Alt+F4"]) await page.keyboard.press(key);
      assert.equal(await page.evaluate(() => window.zelto.status), null, "the show goes on");
      await page.keyboard.press("f");
      await page.waitForFunction(() => document.fullscreenElement?.id === "stage");
      await page.keyboard.press("f");
      await page.waitForFunction(() => document.fullscreenElement === null);
      const watch = await waitForWatch(page, ended, 60_000);
      assert.equal(watch.status, 0);
      assert.equal(await page.textContent("#sign-off"), signOff);
      assert.equal(await page.textContent("#messages"), "");
      assert.ok(await page.isVisible("#picture"), "the last picture stays above the sign-off");
      const positions = [...new Set(watch.rows.map((row) => row.position))];
      assert.deepEqual(positions, [...Array(21).keys()], "every position, in order, up to 20");
      const uploads = await page.evaluate(() => window.uploads);
      assert.ok(uploads.checked > 150, "the picture changed often");
      assert.equal(uploads.checked, uploads.count, "every copy checked");
      assert.deepEqual(uploads.wrong, [], "after each copy the canvas shows the program's picture");
      assert.ok(uploads.partial > 0, "some copies take only the part that changed");
      await screenshot(page, "fast-song-end.png");
    });
  });

  test("the real song: the first picture, a 3D scene at 35 s, the rows read follow the audio clock", async () => {
    await withPage({}, async (page, server) => {
      await watchUploads(page, 0);
      await clickPlay(page, "", server);
      await page.waitForTimeout(3000);
      const still = await canvasHash(page);
      const copies = await page.evaluate(() => window.uploads.count);
      await page.waitForTimeout(400);
      assert.ok(still.lit > 10_000, "the first picture is up");
      assert.deepEqual(await canvasHash(page), still, "the first picture holds");
      assert.equal(await page.evaluate(() => window.uploads.count), copies, "a picture that holds is not copied again");
      await screenshot(page, "first-picture.png");

      await page.waitForFunction(() => window.zelto.rows.at(-1)?.seconds >= 35, null, { timeout: 60_000 });
      const frame = await canvasHash(page);
      await page.waitForTimeout(150);
      assert.notDeepEqual(await canvasHash(page), frame, "the 3D scene moves");
      await screenshot(page, "3d-scene.png");

      const { rows, output } = await page.evaluate(() => window.zelto);
      assert.equal(output, "worklet");
      assert.ok(rows.length > 250, "a row read for every row heard");
      assertRowsFollowTheClock(rows, rowStarts);
    });
  });

  test("with no AudioWorklet a ScriptProcessor plays, on the same clock", async () => {
    await withPage({}, async (page, server) => {
      await page.addInitScript(() =>
        Object.defineProperty(BaseAudioContext.prototype, "audioWorklet", { get: () => undefined }),
      );
      await clickPlay(page, "", server);
      await page.waitForFunction(() => window.zelto.rows.at(-1)?.seconds >= 6, null, { timeout: 30_000 });
      const { rows } = await page.evaluate(() => window.zelto);
      assert.ok(rows.length > 40, "a row read for every row heard");
      assert.equal(await page.evaluate(() => window.zelto.output), "script processor");
      assertRowsFollowTheClock(rows, rowStarts);
    });
  });

  test("with no sound the music is taken on the page's clock", async () => {
    await withPage({}, async (page, server) => {
      await page.goto(server.url());
      await page.waitForSelector("#play:not([disabled])");
      await page.check("input[name=sound][value=off]");
      await page.click("#play");
      await page.waitForFunction(() => window.zelto.rows.at(-1)?.seconds >= 4, null, { timeout: 30_000 });
      const { rows } = await page.evaluate(() => window.zelto);
      assert.equal(await page.evaluate(() => window.zelto.output), "none");
      assertRowsFollowTheClock(rows, rowStarts);
    });
  });
});
