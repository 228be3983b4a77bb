// The page: xterm.js is the program's terminal, light grey on black, its size following the
// window; its keys go to the program as the bytes a terminal sends, press by press, and its
// output comes back as a terminal's.  After each end the page keeps the final screen and
// offers a new run (a new seed from the clock).

import { setUpAnnouncer } from './announcer.js';
import { setUpBell } from './bell.js';
import { applyGrid, gridFitter, keepFitted } from './fit.js';
import { setUpKeyBar } from './key_bar.js';
import { loadFailures, loadedOrSaid, showLoadFailure } from './load_failure.js';
import { takePageKeys } from './page_keys.js';
import { screenReaderWanted, setUpScreenReaderSwitch } from './screen_reader.js';
import { setUpTextSize } from './text_size.js';
import { TypedKeys } from './typed_keys.js';
import { followVisualViewport } from './visual_view.js';

const font = '"PC Glyphs", monospace';
const lightGrey = '#aaaaaa';
const black = '#000000';
// Keys typed this soon after an end (the Enter of `exit` pressed twice, say) start no new run.
const endPause = 600;

// Opened at the grid and text size that fit the frame, so that it is drawn once at load.
function openTerminal(Terminal, element, grid) {
  const terminal = new Terminal({
    cols: grid.columns,
    rows: grid.lines,
    scrollback: 0,
    fontFamily: font,
    fontSize: grid.fontSize,
    lineHeight: grid.lineHeight,
    cursorStyle: 'underline',
    screenReaderMode: screenReaderWanted(),
    theme: { background: black, foreground: lightGrey, cursor: lightGrey, black, white: lightGrey },
  });
  terminal.open(element);
  return terminal;
}

// DECTCEM reset: CSI ? 25 l.  The program has ended, and no cursor waits for a key.
function hideCursor(terminal) {
  terminal.write('\x1b[?25l');
}

// The font is not needed to start: without it the screen takes the browser's monospace font.
async function fontLoaded() {
  try {
    if ((await document.fonts.load(`16px ${font}`)).length > 0) return;
  } catch {
    // told below, as a font that did not come
  }
  showLoadFailure(loadFailures.font);
}

// The terminal's size as the program reads it (platform/web/page_screen.cpp): `changed` is
// set at each new size, and the program clears it when it takes the size.
const screen = { columns: 80, lines: 25, changed: false };
const keys = new TypedKeys();
const encoder = new TextEncoder();
let terminal;
// The program loads while the terminal and the font do; it writes nothing before its first run.
const programLoading = typeof createZobrilla === 'function'
  ? loadedOrSaid(createZobrilla({ keys, screen, writeToTerminal: (bytes) => terminal.write(bytes) }),
    loadFailures.programModule)
  : loadedOrSaid(Promise.reject(new Error('zobrilla.js did not load')), loadFailures.programScript);
const terminalLoading = import('./xterm.mjs');
programLoading.catch(() => {});
followVisualViewport();
// Measured with the font loaded, the cells are the glyphs' size.
await fontLoaded();
const { Terminal } = await loadedOrSaid(terminalLoading, loadFailures.terminal);
const frame = document.getElementById('frame');
const box = document.getElementById('terminal');
let refit = () => {};
const textScale = setUpTextSize(document.getElementById('smaller'), document.getElementById('larger'), () => refit());
const chooseGrid = gridFitter(font, frame, box, textScale);
const firstGrid = chooseGrid();
terminal = openTerminal(Terminal, box, firstGrid);

// A new size: the terminal's label says it, and the program follows it, at once if it waits.
function resized(columns, lines) {
  box.setAttribute('aria-label', `zobrilla's screen, ${columns} columns by ${lines} lines`);
  screen.columns = columns;
  screen.lines = lines;
  screen.changed = true;
  keys.interruptWait();
}
resized(firstGrid.columns, firstGrid.lines);
applyGrid(terminal, firstGrid, resized);
refit = keepFitted(terminal, frame, chooseGrid, resized);
const program = await programLoading;

const ended = document.getElementById('ended');
let endedAt = null;  // the time of the last end, while no run goes on

// The page's keys, the key bar's and xterm.js's alike; after an end, a key past the pause
// starts a new run, and is not one of its keys.
function sendPress(bytes) {
  if (endedAt === null) keys.pushPress(bytes);
  else if (performance.now() - endedAt >= endPause) run();
}

// A key pressed gives its press whole; anything else that comes as data (a paste, the
// text of an input method) is a series of typed keys, one for each character, composed
// first so that a letter and its accent make the one character the PC glyphs have.
let keyPressed = null;
terminal.onKey(({ key }) => { keyPressed = key; });
terminal.onData((data) => {
  const pressed = data === keyPressed;
  keyPressed = null;
  if (endedAt !== null) sendPress(encoder.encode(data));
  else if (pressed) keys.pushPress(encoder.encode(data));
  else keys.pushText(encoder.encode(data.normalize('NFC')));
});

const announcer = setUpAnnouncer(terminal, keys, document.getElementById('announcement'));

async function run() {
  ended.hidden = true;
  endedAt = null;
  terminal.reset();
  keys.discard();
  announcer.restart();
  // The run starts at the terminal's size as it is.
  screen.changed = false;
  terminal.focus();
  try {
    await program.ccall('zobrilla_run', 'number', [], [], { async: true });
  } finally {
    hideCursor(terminal);
    keys.discard();
    endedAt = performance.now();
    ended.hidden = false;
  }
}

document.getElementById('again').addEventListener('click', run);
// Ctrl+T, for the browsers that open a new tab on it before the page sees it.
document.getElementById('key-line').addEventListener('click', () => {
  sendPress(Uint8Array.of(0x14));
  terminal.focus();
});
// F2 takes the keyboard to the first of the page's buttons in view.
const firstControl = () => [...document.querySelectorAll('main button, main input')]
  .find((control) => control.offsetParent !== null && !control.disabled);
takePageKeys(terminal, { sendPress, leave: () => firstControl()?.focus() });
const keyBar = document.getElementById('key-bar');
setUpKeyBar(keyBar, terminal, sendPress);
document.getElementById('key-line').hidden = !keyBar.hidden;  // the key bar has its own
setUpHelp(document.getElementById('help-switch'), document.getElementById('help'));
setUpBell(terminal, frame, document.getElementById('sound'));
setUpScreenReaderSwitch(terminal, document.getElementById('screen-reader'), announcer.switchedOn);
// For a look from outside: the terminal whose buffer holds the screen.
window.zobrilla = { terminal };
run();

// The help opens below the page's room, and is scrolled into view.
function setUpHelp(button, help) {
  button.addEventListener('click', () => {
    help.hidden = !help.hidden;
    button.setAttribute('aria-expanded', String(!help.hidden));
    if (!help.hidden) help.scrollIntoView({ block: 'nearest' });
  });
}
