// web_figures.mjs: prints the web build's figures: the download size of the page (gzip) with and
// without the data files, the time from the click on Play to the first picture in headless
// Chromium, and the processor use while the first 3D scene plays (32 s to 38 s after the start, as
// bench/display/show_figures.sh measures it): the page's renderer process and all of Chromium
// against the desktop program (under an Xvfb of its own, with SDL's dummy sound), in alternating
// runs, each run and the median of them.
// With --profile, instead: Chromium's profiler on the page over those 6 s, the functions that
// took most of the page's main thread (build with --profiling-funcs for the WebAssembly's names).
// Usage, after scripts/web.sh and scripts/web_test.sh: node bench/web/web_figures.mjs [--runs N] [--profile]
import { spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { gzipSync } from "node:zlib";

import { binDir, clickPlay, launchBrowser, servePage, webDir } from "../../tests/web/web_harness.mjs";

// Linux counts processor time in hundredths of a second (USER_HZ).
const ticksPerSecond = 100;
const fromSeconds = 32;
const measuredSeconds = 6;
const args = process.argv.slice(2);
const runs = args.includes("--runs") ? Number(args[args.indexOf("--runs") + 1]) : 3;

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const gzipped = (name) => gzipSync(readFileSync(join(webDir, name)), { level: 9 }).length;
const percent = (ticks) => (100 * ticks) / ticksPerSecond / measuredSeconds;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function sizes() {
  const files = readdirSync(webDir);
  const data = ["zelto.dat", "zeltomod.s3m"];
  const record = files.filter((name) => name.startsWith("zelto-record."));
  const page = files.filter((name) => !data.includes(name) && !record.includes(name));
  const show = files.filter((name) => name.startsWith("zelto-web."));
  const total = (names) => names.reduce((sum, name) => sum + gzipped(name), 0);
  console.log(`page code (${page.join(", ")}): ${kilobytes(total(page))} gzip`);
  console.log(`  of which the show's program (${show.join(", ")}): ${kilobytes(total(show))} gzip`);
  console.log(`page with the data files: ${kilobytes(total([...page, ...data]))} gzip`);
  console.log(`record mode's program, loaded only with ?record: ${kilobytes(total(record))} gzip`);
}

// A /proc stat file's fields from the process state on (the command's name may hold spaces).
function statFields(path) {
  const text = readFileSync(path, "utf8");
  return text.slice(text.lastIndexOf(")") + 2).split(" ");
}

// Processor time (user + system, in clock ticks) of a process or thread.
function usedTicks(path) {
  const fields = statFields(path);
  return Number(fields[11]) + Number(fields[12]);
}

// The processes of the Chromium that runs on `profile`: process id to command line.
function chromiumProcesses(profile) {
  const parent = new Map();
  const command = new Map();
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      parent.set(pid, statFields(`/proc/${pid}/stat`)[1]);
      command.set(pid, readFileSync(`/proc/${pid}/cmdline`, "utf8"));
    } catch {
      // gone meanwhile
    }
  }
  const browser = [...command].find(([, line]) => line.includes(`--user-data-dir=${profile}`) && !line.includes("--type="));
  const ours = new Set([browser[0]]);
  for (let grown = true; grown; ) {
    grown = false;
    for (const [pid, ppid] of parent)
      if (!ours.has(pid) && ours.has(ppid)) {
        ours.add(pid);
        grown = true;
      }
  }
  return new Map([...ours].map((pid) => [pid, command.get(pid)]));
}

// Processor time (user + system, in clock ticks) of each process of this Chromium, by kind.
function chromiumTicks(profile) {
  const ticks = { renderer: 0, gpu: 0, all: 0 };
  for (const [pid, line] of chromiumProcesses(profile)) {
    try {
      const used = usedTicks(`/proc/${pid}/stat`);
      ticks.all += used;
      if (line.includes("--type=renderer")) ticks.renderer += used;
      if (line.includes("--type=gpu-process")) ticks.gpu += used;
    } catch {
      // gone meanwhile
    }
  }
  return ticks;
}

async function clickToFirstPicture(server) {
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
    const list = waits.map((ms) => ms.toFixed(0)).join(", ");
    console.log(`click to first picture: median ${median(waits).toFixed(0)} ms (${list})`);
  } finally {
    await browser.close();
  }
}

// Runs the page in a Chromium of its own up to the first 3D scene, then `during` over its 6 s.
async function inTheScene(server, during, prepare = async () => {}) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    const before = await prepare(browser, page);
    await clickPlay(page, "", server);
    await page.waitForTimeout(fromSeconds * 1000);
    return await during(browser, page, before);
  } finally {
    await browser.close();
  }
}

// One run of the page in a Chromium of its own: its processes' shares of a core over the 6 s.
function pageRun(server) {
  return inTheScene(server, async (browser, page) => {
    const before = chromiumTicks(browser.profile);
    await page.waitForTimeout(measuredSeconds * 1000);
    const after = chromiumTicks(browser.profile);
    const scene = await page.evaluate(() => window.zelto.rows.at(-1));
    if (scene.position > 7) throw new Error(`the page was at position ${scene.position}, past the first 3D scene`);
    return {
      renderer: percent(after.renderer - before.renderer),
      gpu: percent(after.gpu - before.gpu),
      all: percent(after.all - before.all),
    };
  });
}

// One run of the desktop program in an X server of its own: its share of a core, and the server's.
async function desktopRun() {
  const folder = mkdtempSync(join(tmpdir(), "zelto-figures-"));
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  try {
    const display = await new Promise((found) => xvfb.stdio[3].once("data", (chunk) => found(String(chunk).trim())));
    const show = spawn(join(binDir, "zelto"), ["--no-setup", "--data", binDir], {
      cwd: folder,
      stdio: "ignore",
      env: { ...process.env, DISPLAY: `:${display}`, SDL_AUDIODRIVER: "dummy" },
    });
    const ended = new Promise((resolve) => show.once("exit", resolve));
    await sleep(fromSeconds * 1000);
    const ticks = () => ({ show: usedTicks(`/proc/${show.pid}/stat`), server: usedTicks(`/proc/${xvfb.pid}/stat`) });
    const before = ticks();
    await sleep(measuredSeconds * 1000);
    const after = ticks();
    show.kill("SIGTERM");
    await ended;
    return { show: percent(after.show - before.show), server: percent(after.server - before.server) };
  } finally {
    xvfb.kill();
    rmSync(folder, { recursive: true, force: true });
  }
}

async function processorUse(server) {
  const pages = [];
  const desktops = [];
  const one = (value) => value.toFixed(1);
  for (let run = 1; run <= runs; ++run) {
    const page = await pageRun(server);
    pages.push(page);
    console.log(`run ${run}, page: renderer ${one(page.renderer)}%, GPU process ${one(page.gpu)}%, all of Chromium ${one(page.all)}%`);
    const desktop = await desktopRun();
    desktops.push(desktop);
    console.log(`run ${run}, desktop: zelto ${one(desktop.show)}%, its Xvfb ${one(desktop.server)}%`);
  }
  const renderer = median(pages.map((run) => run.renderer));
  const show = median(desktops.map((run) => run.show));
  console.log(`processor use in the first 3D scene, median of ${runs} alternating runs, % of a core:`);
  console.log(`  page: renderer ${one(renderer)}%, GPU process ${one(median(pages.map((run) => run.gpu)))}%, ` +
    `all of Chromium ${one(median(pages.map((run) => run.all)))}%`);
  console.log(`  desktop: zelto ${one(show)}%, its Xvfb ${one(median(desktops.map((run) => run.server)))}%`);
  console.log(`  renderer / desktop program: ${(renderer / show).toFixed(2)}`);
}

// Processor time of each thread of this Chromium, named by process kind and thread name.
function threadTicks(profile) {
  const ticks = new Map();
  for (const [pid, line] of chromiumProcesses(profile)) {
    const kind = line.match(/--type=([a-z-]+)/)?.[1] || "browser";
    try {
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const path = `/proc/${pid}/task/${tid}`;
        const name = `${kind} ${pid}: ${readFileSync(`${path}/comm`, "utf8").trim()}`;
        ticks.set(name, (ticks.get(name) || 0) + usedTicks(`${path}/stat`));
      }
    } catch {
      // gone meanwhile
    }
  }
  return ticks;
}


// Each of Chromium's threads' share of a core over the 6 s (one run); then Chromium's sampling
// profiler on the page's main thread (another run, as the profiler costs time of its own).
async function profile(server) {
  const used = await inTheScene(server, async (browser, page) => {
    const before = threadTicks(browser.profile);
    await page.waitForTimeout(measuredSeconds * 1000);
    const after = threadTicks(browser.profile);
    return [...after].map(([name, ticks]) => [name, percent(ticks - (before.get(name) || 0))]);
  });
  console.log(`Chromium's threads over ${measuredSeconds} s of the first 3D scene, % of a core:`);
  for (const [name, share] of used.sort((a, b) => b[1] - a[1]).filter(([, share]) => share > 0))
    console.log(`${share.toFixed(1).padStart(6)}%  ${name}`);

  const prepare = async (browser, page) => {
    const session = await browser.context.newCDPSession(page);
    await session.send("Profiler.enable");
    await session.send("Profiler.setSamplingInterval", { interval: 1000 });
    return session;
  };
  const taken = await inTheScene(
    server,
    async (browser, page, session) => {
      await session.send("Profiler.start");
      await page.waitForTimeout(measuredSeconds * 1000);
      return (await session.send("Profiler.stop")).profile;
    },
    prepare,
  );
  const node = new Map(taken.nodes.map((entry) => [entry.id, entry]));
  const self = new Map();
  taken.samples.forEach((id, i) => {
    const { functionName, url } = node.get(id).callFrame;
    const name = `${functionName || "(anonymous)"} ${url.split("/").at(-1)}`;
    self.set(name, (self.get(name) || 0) + taken.timeDeltas[i] / 1000);
  });
  const total = [...self.values()].reduce((sum, ms) => sum + ms, 0);
  const print = (title, times) => {
    console.log(title);
    for (const [name, ms] of [...times].sort((a, b) => b[1] - a[1]).slice(0, 30))
      console.log(`${ms.toFixed(1).padStart(8)} ms ${((100 * ms) / total).toFixed(1).padStart(5)}%  ${name}`);
  };
  print(`the page's main thread over ${measuredSeconds} s of the first 3D scene, self time:`, self);
  // By file: the show's WebAssembly, its JavaScript glue, the page's scripts, the browser's own work.
  const where = new Map();
  for (const [name, ms] of self) {
    const file = name.slice(name.lastIndexOf(" ") + 1) || (name.startsWith("(") ? name : "(browser's functions)");
    where.set(file, (where.get(file) || 0) + ms);
  }
  print("the same by file:", where);
}

const server = await servePage();
try {
  if (args.includes("--profile")) await profile(server);
  else {
    sizes();
    await clickToFirstPicture(server);
    await processorUse(server);
  }
} finally {
  server.close();
}
