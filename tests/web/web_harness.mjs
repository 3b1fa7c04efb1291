// web_harness.mjs: what the browser tests and figures share: the built page served from a folder
// of its own (with any extra files a test needs), Debian's Chromium driven headless, and the
// desktop capture tool's frame log to compare with.
// Environment: ZELTO_WEB_DIR (the built page, build-web), ZELTO_BIN (the desktop build's bin
// folder, build/bin), ZELTO_NODE_MODULES (where scripts/web_test.sh installs playwright-core).
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = fileURLToPath(new URL("../..", import.meta.url));
const nodeModules = process.env.ZELTO_NODE_MODULES || join(root, "build-web-work/node/node_modules");
const { chromium } = createRequire(join(nodeModules, "x"))("playwright-core");

export const webDir = resolve(process.env.ZELTO_WEB_DIR || join(root, "build-web"));
export const binDir = resolve(process.env.ZELTO_BIN || join(root, "build/bin"));

// The flags that keep Chromium quiet on a machine with no network beyond loopback.
const chromiumFlags = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// A folder served on a free loopback port: the built page's files (linked) and `extra` files
// (name to bytes). close() stops the server and removes the folder.
export async function servePage(extra = {}) {
  const root = mkdtempSync(join(tmpdir(), "zelto-web-"));
  for (const name of readdirSync(webDir)) symlinkSync(join(webDir, name), join(root, name));
  for (const [name, bytes] of Object.entries(extra)) writeFileSync(join(root, name), bytes);
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", root], {
    stdio: ["ignore", "pipe", "ignore"],
  });
  const port = await new Promise((found, failed) => {
    let said = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const match = said.match(/port (\d+)/);
      if (match) found(Number(match[1]));
    });
    server.on("exit", (code) => failed(new Error(`the page's server ended with status ${code}`)));
  });
  return {
    url: (query = "") => `http://127.0.0.1:${port}/index.html${query}`,
    close() {
      server.kill();
      rmSync(root, { recursive: true, force: true });
    },
  };
}

// Headless Chromium, which may start sound without a click (the tests click anyway).
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), "zelto-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [...chromiumFlags, "--autoplay-policy=no-user-gesture-required"],
    viewport: { width: 1024, height: 860 },
  });
  return {
    context,
    profile,
    async newPage() {
      const page = await context.newPage();
      page.errors = [];
      page.on("pageerror", (error) => page.errors.push(error.message));
      return page;
    },
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The page's watch record (window.zelto) once `done` holds for it.
export async function waitForWatch(page, done, timeout) {
  await page.waitForFunction(done, null, { timeout, polling: 100 });
  return page.evaluate(() => window.zelto);
}

// Starts the show in real time: the title card's Play, once the program has loaded.
export async function clickPlay(page, query = "", server) {
  await page.goto(server.url(query));
  await page.waitForSelector("#play:not([disabled])");
  await page.click("#play");
}

// The desktop capture tool's frame log for a data file and a module (bytes).
export function desktopFrameLog(data, module) {
  const folder = mkdtempSync(join(tmpdir(), "zelto-desktop-"));
  try {
    writeFileSync(join(folder, "zelto.dat"), data);
    writeFileSync(join(folder, "zeltomod.s3m"), module);
    execFileSync(join(binDir, "zelto-capture"), ["--no-video", "--log", "frames.log"], {
      cwd: folder,
      stdio: "ignore",
    });
    return readFileSync(join(folder, "frames.log"), "utf8");
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

export const projectFile = (name) => readFileSync(join(binDir, name));
