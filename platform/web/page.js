// page.js: the page around the show. It loads the program and the two data files while the title
// card is up (naming any file it cannot download), starts the show on Play with the sound set-up's
// choice, gives the show's platform its picture, keys and sound, and offers Play again at the end.
// With ?record it plays the show on the capture tool's virtual clock instead and offers the frame
// log. ?data=URL and ?module=URL take the files from elsewhere.
import { SoundOutput } from "./sound.js";

const params = new URLSearchParams(location.search);
const fileUrls = {
  "zelto.dat": params.get("data") || "zelto.dat",
  "zeltomod.s3m": params.get("module") || "zeltomod.s3m",
};
const element = (id) => document.getElementById(id);
const stage = element("stage");
const canvas = element("picture");
// Opaque and unsynchronised with the page's other drawing: the compositor then does far less per frame.
const context2d = canvas.getContext("2d", { alpha: false, desynchronized: true });

// What the page has seen of the show, for the viewer's tools and the tests.
const watch = (window.zelto = {
  clickMs: null, // when Play was clicked (performance.now)
  firstPictureMs: null, // when the first picture that is not all black was shown
  rows: [], // each row the show read from the music: position, row, and the output's clock then
  output: null, // what plays the music: "worklet", "script processor" or "none"
  status: null, // the program's exit status once it has ended
  plays: 0, // how many times the show has ended
  log: null, // record mode: the frame log
});

const say = (text) => (element("messages").textContent += text + "\n");

// A file's bytes; throws, naming the file and where it was looked for, when it cannot be had.
async function download(name, url) {
  const address = new URL(url, location.href).href;
  const failure = (why) => new Error(`Cannot download ${name} from ${address}: ${why}`);
  let response;
  try {
    response = await fetch(address);
  } catch (error) {
    throw failure(error.message);
  }
  if (!response.ok) throw failure(`${response.status} ${response.statusText}`.trim());
  return new Uint8Array(await response.arrayBuffer());
}

// The program (`imported` loads its module) with both data files in its folder. Every file that
// cannot be had is named; then nothing is started.
async function load(imported) {
  const names = Object.keys(fileUrls);
  const [program, ...files] = await Promise.allSettled([imported(), ...names.map((name) => download(name, fileUrls[name]))]);
  const failures = [program, ...files].filter((result) => result.status === "rejected");
  if (failures.length > 0) throw new Error(failures.map((result) => result.reason.message).join("\n"));
  const module = await program.value.default(programOptions());
  names.forEach((name, i) => module.FS.writeFile(name, files[i].value));
  return module;
}

function toggleFullScreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else stage.requestFullscreen().catch(() => {});
}

// What the show's platform (platform/web) calls.
const platform = {
  keysTaken: false,
  stopRequested: false,
  sound: null,
  openPicture() {
    stage.hidden = false;
    element("controls").hidden = false;
  },
  closePicture() {
    element("controls").hidden = true;
    if (document.fullscreenElement) document.exitFullscreen();
  },
  // The program's picture, read where it lies; only the rectangle that changed is copied.
  present(rgba, x, y, width, height) {
    const picture = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), 320, 200);
    context2d.putImageData(picture, 0, 0, x, y, width, height);
    if (watch.firstPictureMs === null && rgba.some((value, i) => i % 4 !== 3 && value !== 0))
      watch.firstPictureMs = performance.now();
  },
  async openSound(soundOn, rate) {
    this.sound = new SoundOutput(soundOn, rate);
    await this.sound.ready;
    watch.output = this.sound.kind;
    return this.sound.failure;
  },
  rowRead(position, row) {
    watch.rows.push({ position, row, seconds: this.sound.clockSeconds() });
  },
};

window.addEventListener("keydown", (event) => {
  if (!platform.keysTaken) return;
  event.preventDefault();
  if (event.key === "f" || event.key === "F") toggleFullScreen();
});
window.addEventListener("pagehide", () => (platform.stopRequested = true));
element("full-screen").addEventListener("click", toggleFullScreen);

function programOptions() {
  return {
    platform,
    print: (text) => (element("sign-off").textContent += text),
    printErr: say,
    locateFile: (name) => new URL(name, import.meta.url).href,
  };
}

// The title card's Play, with the sound set-up's choice; at the end, Play again with the same.
async function play() {
  const show = await load(() => import("./zelto-web.js"));
  let choice = null;
  const run = async () => {
    for (const id of ["title-card", "end"]) element(id).hidden = true;
    for (const id of ["sign-off", "messages"]) element(id).textContent = "";
    Object.assign(watch, { clickMs: performance.now(), firstPictureMs: null, rows: [], status: null });
    watch.status = await show.ccall("web_play", "number", ["number", "number"], choice, { async: true });
    ++watch.plays;
    // A show that could not play would only fail again.
    if (watch.status === 0) {
      element("end").hidden = false;
      element("play-again").focus();
    }
  };
  element("setup").addEventListener("submit", (event) => {
    event.preventDefault();
    const form = new FormData(event.target);
    choice = [form.get("sound") === "on" ? 1 : 0, Number(form.get("rate"))];
    run();
  });
  element("play-again").addEventListener("click", run);
  const button = element("play");
  button.textContent = "Play";
  button.disabled = false;
}

// ?record: the show on the capture tool's virtual clock, and its frame log to download.
async function record() {
  element("title-card").hidden = true;
  const status = element("record");
  status.hidden = false;
  status.textContent = "Recording the frame log on the virtual clock...";
  const recorder = await load(() => import("./zelto-record.js"));
  await new Promise((resolve) => setTimeout(resolve)); // the status line shows before the long run
  const logName = "zelto.log";
  watch.status = recorder.ccall("web_record", "number", ["string"], [logName]);
  if (watch.status !== 0) {
    status.textContent = "The recording failed.";
    return;
  }
  watch.log = recorder.FS.readFile(logName, { encoding: "utf8" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([watch.log], { type: "text/plain" }));
  link.download = logName;
  link.textContent = "Download the frame log";
  status.textContent = `${watch.log.split("\n").length - 2} frames recorded. `;
  status.append(link);
}

// Opened from a file, the page cannot fetch anything: index.html says how to serve it instead.
if (location.protocol !== "file:") {
  (params.has("record") ? record() : play()).catch((error) => {
    say(String(error.message || error));
    element("play").textContent = "Play";
    watch.status = -1;
  });
}
