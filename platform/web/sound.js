// sound.js: the page's audio output. The show mixes the music (libxmp in WebAssembly) and queues
// it here; an AudioWorklet plays it (a ScriptProcessor where there is no worklet), or, with no
// sound, nothing does and the music is taken at the mixing rate on the page's clock. The frame
// being heard comes from the output's own timestamps, as on the desktop.

import { SoundQueue } from "./sound_queue.js";

const blockFrames = 2048; // the ScriptProcessor's buffer

export class SoundOutput {
  // Must be called from a click: browsers start sound only after one.
  constructor(soundOn, rate) {
    this.rate = rate;
    this.queued = 0; // music frames handed to the output
    this.floor = 0; // the latest frame reported heard: never taken back
    this.anchor = null; // {musicFrame, contextFrame}: where the music meets the context's frames
    this.startMs = 0;
    this.failure = "";
    this.context = null;
    this.kind = "none"; // what plays the music: "worklet", "script processor" or "none"
    this.ready = Promise.resolve();
    if (!soundOn) return;
    try {
      this.context = new AudioContext({ sampleRate: rate, latencyHint: "playback" });
    } catch (error) {
      this.failure = String(error.message || error);
      return;
    }
    this.ready = this.connect();
  }

  async connect() {
    const context = this.context;
    if (context.audioWorklet) {
      try {
        await context.audioWorklet.addModule(new URL("mixer_worklet.js", import.meta.url));
        this.node = new AudioWorkletNode(context, "zelto-mixer", { outputChannelCount: [2] });
        this.node.port.onmessage = (event) => (this.anchor = event.data);
        this.node.connect(context.destination);
        this.kind = "worklet";
        return;
      } catch (error) {
        console.warn("No audio worklet; a script processor plays the music", error);
      }
    }
    this.connectScriptProcessor();
  }

  connectScriptProcessor() {
    this.fallback = new SoundQueue();
    this.node = this.context.createScriptProcessor(blockFrames, 0, 2);
    this.node.onaudioprocess = (event) => this.fillBlock(event);
    this.node.connect(this.context.destination);
    this.kind = "script processor";
  }

  // The worklet's work on the page's own thread.
  fillBlock(event) {
    const left = event.outputBuffer.getChannelData(0);
    const right = event.outputBuffer.getChannelData(1);
    if (!this.fallback.empty) {
      const contextFrame = Math.round(event.playbackTime * this.context.sampleRate);
      this.anchor = { musicFrame: this.fallback.played, contextFrame };
    }
    const done = this.fallback.fill(left, right);
    left.fill(0, done);
    right.fill(0, done);
  }

  // Once the show's music starts: the page's clock and the context's run from here.
  async start() {
    await this.ready;
    this.startMs = performance.now();
    if (this.context) await this.context.resume();
  }

  // Queues `frames` frames of interleaved 16-bit stereo.
  queue(samples) {
    this.queued += samples.length / 2;
    if (!this.node) return;
    const chunk = new Float32Array(samples.length);
    for (let i = 0; i < samples.length; ++i) chunk[i] = samples[i] / 32768;
    if (this.fallback) this.fallback.push(chunk);
    else this.node.port.postMessage(chunk, [chunk.buffer]);
  }

  // The context time, in seconds, of what the loudspeaker plays now.
  heardContextTime() {
    const context = this.context;
    const stamp = context.getOutputTimestamp ? context.getOutputTimestamp() : null;
    if (stamp && stamp.contextTime > 0 && stamp.performanceTime > 0)
      return stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000;
    return context.currentTime - (context.outputLatency || 0) - (context.baseLatency || 0);
  }

  // The music frame heard now; never more than was queued, never less than reported before.
  heardFrame() {
    let heard = 0;
    if (!this.context) {
      heard = Math.floor(((performance.now() - this.startMs) * this.rate) / 1000);
    } else if (this.anchor && this.context.state === "running") {
      const contextFrame = Math.floor(this.heardContextTime() * this.context.sampleRate);
      heard = this.anchor.musicFrame + contextFrame - this.anchor.contextFrame;
    }
    this.floor = Math.max(this.floor, Math.min(heard, this.queued));
    return this.floor;
  }

  // Seconds of music on the output's clock since it started: for the page's log of rows heard.
  clockSeconds() {
    if (!this.context) return (performance.now() - this.startMs) / 1000;
    if (!this.anchor) return 0;
    return this.heardContextTime() - this.anchor.contextFrame / this.context.sampleRate +
      this.anchor.musicFrame / this.rate;
  }

  close() {
    if (this.node) this.node.disconnect();
    if (this.context) this.context.close();
    this.node = null;
    this.context = null;
  }
}
