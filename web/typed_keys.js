// The keys typed and not yet read by the program, press by press, and the program's wait
// for them.  A terminal on a wire sends one byte stream, and its reader must guess by time
// where a press ends (a lone Esc, or Esc and a letter typed quickly?); the page knows.  A
// read hands out whole presses, and ends after any press that begins with Esc, so that the
// key decoder never sees the next press behind one that may be a sequence's start.

const escape = 0x1b;

export class TypedKeys {
  #presses = [];   // Uint8Arrays, oldest first, from #head on
  #head = 0;
  #rest = null;    // the bytes of a press handed out only in part
  #wake = () => {};

  // One press: the bytes a terminal sends for one key.
  pushPress(bytes) {
    if (bytes.length === 0) return;
    this.#presses.push(bytes);
    this.#wake();
  }

  waiting() {
    return this.#rest !== null || this.#head < this.#presses.length;
  }

  // True while a press has been handed out in part: its rest is waiting.
  pressUnfinished() {
    return this.#rest !== null;
  }

  discard() {
    this.#presses = [];
    this.#head = 0;
    this.#rest = null;
  }

  // At least one byte and at most `capacity`, as soon as there are some.
  async take(capacity) {
    while (!this.waiting()) await this.#arrival();
    if (this.#rest !== null) return this.#handOut(this.#rest, capacity);
    const first = this.#presses[this.#head];
    if (first.length >= capacity || first[0] === escape) {
      this.#head += 1;
      return this.#handOut(first, capacity);
    }
    return this.#wholePresses(capacity);
  }

  #handOut(press, capacity) {
    this.#rest = press.length > capacity ? press.subarray(capacity) : null;
    this.#compact();
    return press.slice(0, capacity);
  }

  // Presses up to `capacity` bytes, none cut, the last one the first that begins with Esc.
  #wholePresses(capacity) {
    let end = this.#head;
    let length = 0;
    while (end < this.#presses.length && length + this.#presses[end].length <= capacity) {
      length += this.#presses[end].length;
      end += 1;
      if (this.#presses[end - 1][0] === escape) break;
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (let index = this.#head; index < end; index += 1) {
      bytes.set(this.#presses[index], at);
      at += this.#presses[index].length;
    }
    this.#head = end;
    this.#compact();
    return bytes;
  }

  // The presses read are dropped now and then, not one by one (a long paste is many).
  #compact() {
    if (this.#head > 1024 && this.#head * 2 > this.#presses.length) {
      this.#presses = this.#presses.slice(this.#head);
      this.#head = 0;
    }
  }

  #arrival() {
    return new Promise((resolve) => { this.#wake = resolve; });
  }
}
