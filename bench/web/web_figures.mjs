// web_figures.mjs: prints the web build's figures: the download size of the page (gzip) with and
// without the data files, the time from the click on Play to the first picture in headless
// Chromium, and Chromium's processor use while the first 3D scene plays (32 s to 38 s after the
// click, as bench/display/show_figures.sh measures the desktop program).
// Usage, after scripts/web.sh and scripts/web_test.sh: node bench/web/web_figures.mjs
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { clickPlay, launchBrowser, servePage, webDir } from "../../tests/web/web_harness.mjs";

// Linux counts processor time in hundredths of a second (USER_HZ).
const ticksPerSecond = 100;
const measuredSeconds = 6;

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const gzipped = (name) => gzipSync(readFileSync(join(webDir, name)), { level: 9 }).length;

function sizes() {
  const files = readdirSync(webDir);
  const data = ["zelto.dat", "zeltomod.s3m"];
  const record = files.filter((name) => name.startsWith("zelto-record."));
  const page = files.filter((name) => !data.includes(name) && !record.includes(name));
  const total = (names) => names.reduce((sum, name) => sum + gzipped(name), 0);
  console.log(`page code (${page.join(", ")}): ${kilobytes(total(page))} gzip`);
  console.log(`page with the data files: ${kilobytes(total([...page, ...data]))} gzip`);
  console.log(`record mode's program, loaded only with ?record: ${kilobytes(total(record))} gzip`);
}

// Processor time (user + system, in clock ticks) of each process of this Chromium, by kind.
function chromiumTicks(profile) {
  const stat = (pid) => readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  const pids = readdirSync("/proc").filter((name) => /^\d+$/.test(name));
  const parent = new Map();
  const command = new Map();
  for (const pid of pids) {
    try {
      parent.set(pid, stat(pid)[1]);
      command.set(pid, readFileSync(`/proc/${pid}/cmdline`, "utf8"));
    } catch {
      // gone meanwhile
    }
  }
  const browser = [...command].find(([, line]) => line.includes(`--user-data-dir=${profile}`) && !line.includes("--type="));
  const ours = new Set([browser[0]]);
  for (let grown = true; grown; ) {
    grown = false;
    for (const [pid, ppid] of parent) if (!ours.has(pid) && ours.has(ppid)) {
        ours.add(pid);
        grown = true;
      }
  }
  const ticks = { renderer: 0, all: 0 };
  for (const pid of ours) {
    try {
      const fields = stat(pid);
      const used = Number(fields[11]) + Number(fields[12]);
      ticks.all += used;
      if (command.get(pid).includes("--type=renderer")) ticks.renderer += used;
    } catch {
      // gone meanwhile
    }
  }
  return ticks;
}

async function timings() {
  const server = await servePage();
  const browser = await launchBrowser();
  try {
    const waits = [];
    for (let run = 0; run < 5; ++run) {
      const page = await browser.newPage();
      await clickPlay(page, "", server);
      await page.waitForFunction(() => window.zelto.firstPictureMs !== null);
      waits.push(await page.evaluate(() => window.zelto.firstPictureMs - window.zelto.clickMs));
      await page.close();
    }
    waits.sort((a, b) => a - b);
    console.log(`click to first picture: median ${waits[2].toFixed(0)} ms (${waits.map((ms) => ms.toFixed(0)).join(", ")})`);

    const page = await browser.newPage();
    await clickPlay(page, "", server);
    await page.waitForTimeout(32_000);
    const before = chromiumTicks(browser.profile);
    await page.waitForTimeout(measuredSeconds * 1000);
    const after = chromiumTicks(browser.profile);
    const scene = await page.evaluate(() => window.zelto.rows.at(-1));
    const percent = (ticks) => ((100 * ticks) / ticksPerSecond / measuredSeconds).toFixed(1);
    console.log(`processor use, first 3D scene (at position ${scene.position}): page (renderer) ` +
      `${percent(after.renderer - before.renderer)}% of a core, all of Chromium ${percent(after.all - before.all)}%`);
  } finally {
    await browser.close();
    server.close();
  }
}

sizes();
await timings();
