// mixer_worklet.js: plays the music mixed on the page, in the order it was mixed. Whenever sound
// starts to flow (the first time, and again after running dry) it tells the page which frame of
// the audio context carries which frame of the music, so that the page can tell the frame heard.
import { SoundQueue } from "./sound_queue.js";

class MixerProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = new SoundQueue();
    this.flowing = false;
    this.port.onmessage = (event) => this.queue.push(event.data);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    if (!this.flowing && !this.queue.empty) {
      this.port.postMessage({ musicFrame: this.queue.played, contextFrame: currentFrame });
      this.flowing = true;
    }
    // Running dry, the rest of the block stays silent and the next sound re-anchors the clock.
    if (this.queue.fill(left, right) < left.length) this.flowing = false;
    return true;
  }
}

registerProcessor("zelto-mixer", MixerProcessor);
