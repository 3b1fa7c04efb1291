// web_tests.mjs: the web build in headless Chromium: the record mode's frame log against the
// desktop capture tool's, the desktop's messages for broken files, and the show in real time
// (its first picture, a 3D scene, the rows it reads against the audio clock, keys, the sign-off).
// Run by scripts/web_test.sh; screenshots go to ZELTO_WEB_SHOTS when it is set.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { randomBytes } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import {
  binDir,
  clickPlay,
  desktopFrameLog,
  launchBrowser,
  projectFile,
  servePage,
  waitForWatch,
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

// What the desktop capture tool says, on both streams, for the same files (null: left out).
function desktopSays(data, module) {
  const folder = mkdtempSync(join(tmpdir(), "zelto-desktop-"));
  try {
    if (data) writeFileSync(join(folder, "zelto.dat"), data);
    if (module) writeFileSync(join(folder, "zeltomod.s3m"), module);
    const run = spawnSync(join(binDir, "zelto-capture"), ["--no-video", "--log", "frames.log"], {
      cwd: folder,
      encoding: "utf8",
    });
    return { stdout: run.stdout, stderr: run.stderr, status: run.status };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

describe("broken files show the desktop's messages in the page", () => {
  const noise = randomBytes(4096);
  const cases = [
    { name: "no data file", query: "?data=absent.dat", data: null, module: moduleFile },
    { name: "no module", query: "?module=absent.s3m", data: dataFile, module: null },
    { name: "a module of random bytes", query: "?module=noise.s3m", data: dataFile, module: noise },
    { name: "a module cut short", query: "?module=short.s3m", data: dataFile, module: moduleFile.subarray(0, 3000) },
  ];
  for (const { name, query, data, module } of cases) {
    test(name, async () => {
      const desktop = desktopSays(data, module);
      assert.notEqual(desktop.stderr, "", "the desktop has something to say");
      const extra = { "noise.s3m": noise, "short.s3m": moduleFile.subarray(0, 3000) };
      await withPage(extra, async (page, server) => {
        await clickPlay(page, query, server);
        const watch = await waitForWatch(page, ended, 20_000);
        assert.equal(await page.textContent("#messages"), desktop.stderr);
        assert.equal(await page.textContent("#sign-off"), desktop.stdout);
        assert.equal(watch.status, desktop.status);
      });
    });
  }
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
