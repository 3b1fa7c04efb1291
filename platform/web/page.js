// page.js: the page around the show. It loads the program and the two data files while the title
// card is up, starts the show on Play with the sound set-up's choice, and gives the show's platform
// its picture, keys and sound. With ?record it plays the show on the capture tool's virtual clock
// instead and offers the frame log. ?data=URL and ?module=URL take the files from elsewhere.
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
  log: null, // record mode: the frame log
});

const say = (text) => (element("messages").textContent += text + "\n");

async function fetchFile(url) {
  try {
    const response = await fetch(url);
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  } catch {
    return null;
  }
}

// Puts the files into the program's folder; a file that could not be had is left out, so that the
// show reports it missing just as the desktop program does.
function placeFiles(module, files) {
  for (const [name, bytes] of Object.entries(files)) if (bytes) module.FS.writeFile(name, bytes);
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

async function play() {
  const [{ default: createShow }, ...files] = await Promise.all([
    import("./zelto-web.js"),
    ...Object.values(fileUrls).map(fetchFile),
  ]);
  const show = await createShow(programOptions());
  placeFiles(show, Object.fromEntries(Object.keys(fileUrls).map((name, i) => [name, files[i]])));
  const button = element("play");
  button.textContent = "Play";
  button.disabled = false;
  element("setup").addEventListener("submit", async (event) => {
    event.preventDefault();
    watch.clickMs = performance.now();
    const choice = new FormData(event.target);
    element("title-card").hidden = true;
    const soundOn = choice.get("sound") === "on" ? 1 : 0;
    const rate = Number(choice.get("rate"));
    watch.status = await show.ccall("web_play", "number", ["number", "number"], [soundOn, rate], { async: true });
  });
}

async function record() {
  element("title-card").hidden = true;
  const status = element("record");
  status.hidden = false;
  status.textContent = "Recording the frame log on the virtual clock...";
  const [{ default: createRecorder }, ...files] = await Promise.all([
    import("./zelto-record.js"),
    ...Object.values(fileUrls).map(fetchFile),
  ]);
  const recorder = await createRecorder(programOptions());
  placeFiles(recorder, Object.fromEntries(Object.keys(fileUrls).map((name, i) => [name, files[i]])));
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

(params.has("record") ? record() : play()).catch((error) => {
  say(String(error.message || error));
  watch.status = -1;
});
