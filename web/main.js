// The page: xterm.js is the program's terminal, 80 x 25, light grey on black; its keys
// go to the program as the bytes a terminal sends, and its output comes back as a
// terminal's.  After each end the page offers a new run (a new seed from the clock).

const font = '"PC Glyphs", monospace';
const lightGrey = '#aaaaaa';
const black = '#000000';

// The bytes of the keys typed and not yet read, and the program's wait for them.
class TypedKeys {
  #bytes = [];
  #wake = () => {};

  push(bytes) {
    for (const byte of bytes) this.#bytes.push(byte);
    this.#wake();
  }

  waiting() {
    return this.#bytes.length > 0;
  }

  discard() {
    this.#bytes.length = 0;
  }

  // At least one byte and at most `capacity`, as soon as there are some.
  async take(capacity) {
    while (!this.waiting()) await this.#arrival();
    return Uint8Array.from(this.#bytes.splice(0, capacity));
  }

  // True when bytes are there, or come within `milliseconds`.
  async arriveWithin(milliseconds) {
    if (!this.waiting()) {
      let timer;
      const timeout = new Promise((resolve) => { timer = setTimeout(resolve, milliseconds); });
      await Promise.race([this.#arrival(), timeout]);
      clearTimeout(timer);
    }
    return this.waiting();
  }

  #arrival() {
    return new Promise((resolve) => { this.#wake = resolve; });
  }
}

function openTerminal(element) {
  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontFamily: font,
    fontSize: 16,
    cursorStyle: 'underline',
    theme: { background: black, foreground: lightGrey, cursor: lightGrey, black, white: lightGrey },
  });
  terminal.open(element);
  return terminal;
}

const keys = new TypedKeys();
const encoder = new TextEncoder();
let terminal;
// The module loads while the font does; it writes nothing before its first run.
const loading = createZobrilla({ keys, writeToTerminal: (bytes) => terminal.write(bytes) });
// Measured with the font loaded, the cells are the glyphs' size.
await document.fonts.load(`16px ${font}`);
terminal = openTerminal(document.getElementById('terminal'));
terminal.onData((data) => keys.push(encoder.encode(data)));
const program = await loading;

const ended = document.getElementById('ended');
const again = document.getElementById('again');

async function run() {
  ended.hidden = true;
  terminal.reset();
  keys.discard();
  terminal.focus();
  try {
    await program.ccall('zobrilla_run', 'number', [], [], { async: true });
  } finally {
    ended.hidden = false;
    again.focus();
  }
}

again.addEventListener('click', run);
// Ctrl+T, for the browsers that open a new tab on it before the page sees it.
document.getElementById('key-line').addEventListener('click', () => {
  keys.push([0x14]);
  terminal.focus();
});
// For a look from outside: the terminal whose buffer holds the screen.
window.zobrilla = { terminal };
run();
