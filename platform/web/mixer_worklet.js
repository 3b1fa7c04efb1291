// mixer_worklet.js: plays the music mixed on the page, in the order it was mixed. Whenever sound
// starts to flow (the first time, and again after running dry) it tells the page which frame of
// the audio context carries which frame of the music, so that the page can tell the frame heard.

class MixerProcessor extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = []; // interleaved stereo Float32Arrays, oldest first
    this.offset = 0; // frames of the first chunk already played
    this.played = 0; // music frames played so far
    this.flowing = false;
    this.port.onmessage = (event) => this.chunks.push(event.data);
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    let done = 0;
    while (done < left.length && this.chunks.length > 0) {
      if (!this.flowing) {
        this.port.postMessage({ musicFrame: this.played, contextFrame: currentFrame + done });
        this.flowing = true;
      }
      const chunk = this.chunks[0];
      const count = Math.min(left.length - done, chunk.length / 2 - this.offset);
      for (let i = 0; i < count; ++i) {
        left[done + i] = chunk[2 * (this.offset + i)];
        right[done + i] = chunk[2 * (this.offset + i) + 1];
      }
      done += count;
      this.offset += count;
      this.played += count;
      if (this.offset * 2 === chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    if (done < left.length) this.flowing = false; // ran dry: the rest of the block is silence
    return true;
  }
}

registerProcessor("zelto-mixer", MixerProcessor);
