// The keys typed and not yet read by the program, and the program's wait for them.  A
// terminal on a wire sends one byte stream, and its reader must guess by time where a press
// ends (a lone Esc, or Esc and a letter typed quickly?); the page knows.  A read ends after
// any press that begins with Esc, so that the key decoder never sees the next press behind
// one that may be the start of a sequence, and it tells when it has cut a press short.
//
// Keys come in two kinds: a key's press, whose bytes are one press whatever they are, and
// typed text (a paste, an input method's text), every character of which is a press.

const escape = 0x1b;

// A byte that continues a character of UTF-8, which a read must not begin with.
const continuesCharacter = (byte) => (byte & 0xc0) === 0x80;

export class TypedKeys {
  #entries = [];  // { bytes, text }, oldest first, from #head on
  #head = 0;
  #taken = 0;     // bytes of the head entry already read
  #unfinished = false;
  #wake = () => {};
  #whenWaiting = () => {};

  // The bytes a terminal sends for one key.
  pushPress(bytes) {
    this.#push({ bytes, text: false });
  }

  // The UTF-8 of text typed as one key for each character.
  pushText(bytes) {
    this.#push({ bytes, text: true });
  }

  waiting() {
    return this.#head < this.#entries.length;
  }

  // True when the last read cut a press short: its rest is waiting.
  pressUnfinished() {
    return this.#unfinished;
  }

  discard() {
    this.#entries = [];
    this.#head = 0;
    this.#taken = 0;
    this.#unfinished = false;
  }

  // `listener()` is called each time a read finds no key and begins to wait.
  onWait(listener) {
    this.#whenWaiting = listener;
  }

  // A read that waits looks at `cutShort()` again.
  interruptWait() {
    this.#wake();
  }

  // At least one byte and at most `capacity`, as soon as there are some; none when
  // `cutShort()` holds before they come.
  async take(capacity, cutShort = () => false) {
    while (!this.waiting()) {
      if (cutShort()) return new Uint8Array(0);
      this.#whenWaiting();
      await this.#arrival();
    }
    const pieces = [];
    let room = capacity;
    let more = true;
    while (more && room > 0 && this.waiting()) {
      const piece = this.#nextPiece(room, pieces.length === 0);
      if (piece.bytes.length === 0) break;
      pieces.push(piece.bytes);
      room -= piece.bytes.length;
      more = piece.more;
    }
    return joined(pieces, capacity - room);
  }

  #push(entry) {
    if (entry.bytes.length === 0) return;
    this.#entries.push(entry);
    this.#wake();
  }

  // What the head entry gives to a read with `room` bytes left, and whether the read may go
  // on behind it.  Only the first piece of a read may cut a press short.
  #nextPiece(room, first) {
    const { bytes, text } = this.#entries[this.#head];
    const rest = bytes.subarray(this.#taken);
    let length = text ? textLength(rest, room) : Math.min(rest.length, room);
    if (!text && length < rest.length && !first) length = 0;
    if (length === 0 && first) length = Math.min(rest.length, room);  // a character longer than the room
    if (length === 0) return { bytes: rest.subarray(0, 0), more: false };
    this.#taken += length;
    this.#unfinished = this.#taken < bytes.length && (!text || continuesCharacter(bytes[this.#taken]));
    const endsAtEscape = length > 0 && (text ? rest[length - 1] === escape : bytes[0] === escape);
    if (this.#taken === bytes.length) this.#dropHead();
    return { bytes: rest.subarray(0, length), more: !endsAtEscape && !this.#unfinished && length === rest.length };
  }

  #dropHead() {
    this.#head += 1;
    this.#taken = 0;
    // Read entries are dropped now and then, not one by one.
    if (this.#head > 1024 && this.#head * 2 > this.#entries.length) {
      this.#entries = this.#entries.slice(this.#head);
      this.#head = 0;
    }
  }

  #arrival() {
    return new Promise((resolve) => { this.#wake = resolve; });
  }
}

// The bytes of typed text a read takes: whole characters that fit the room, up to and with
// the first Esc.
function textLength(bytes, room) {
  let length = Math.min(bytes.length, room);
  const escapeAt = bytes.subarray(0, length).indexOf(escape);
  if (escapeAt >= 0) return escapeAt + 1;
  while (length > 0 && length < bytes.length && continuesCharacter(bytes[length])) length -= 1;
  return length;
}

function joined(pieces, length) {
  if (pieces.length === 1) return pieces[0].slice();
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.length;
  }
  return bytes;
}
