// sound_queue.js: the music mixed on the page, waiting to be played in the order it was mixed:
// chunks of interleaved stereo in, blocks of two channels out. Shared by the AudioWorklet and the
// ScriptProcessor that stands in for it.

export class SoundQueue {
  constructor() {
    this.chunks = []; // interleaved stereo Float32Arrays, oldest first
    this.offset = 0; // frames of the first chunk already played
    this.played = 0; // frames played so far
  }

  push(chunk) {
    this.chunks.push(chunk);
  }

  get empty() {
    return this.chunks.length === 0;
  }

  // Fills the two channels from `done` on as far as the queue goes; returns the frames filled.
  fill(left, right, done = 0) {
    const start = done;
    while (done < left.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const count = Math.min(left.length - done, chunk.length / 2 - this.offset);
      for (let i = 0; i < count; ++i) {
        left[done + i] = chunk[2 * (this.offset + i)];
        right[done + i] = chunk[2 * (this.offset + i) + 1];
      }
      done += count;
      this.offset += count;
      if (this.offset * 2 === chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    this.played += done - start;
    return done - start;
  }
}
