// What a screen reader hears: the lines that have come onto the screen, once the program
// waits for a key, in the order the screen shows them.  A write is not heard as it comes:
// the program may write over it before it waits (a turn whose first draw repeats a trait is
// cleared and drawn again), and only what then stands on the screen is the program's answer.
//
// xterm.js's own live region would read every write as it comes: the page keeps it silent
// and speaks through its own.  The lines compared are those heard last, moved up as far as
// the screen has scrolled since, or none once the screen has been erased (a new turn, a
// repaint).  A change of the cursor's line alone is the echo of the keys being typed, which
// the screen reader speaks itself.

// The lines of the screen, trailing blanks removed.
function screenLines(terminal) {
  const buffer = terminal.buffer.active;
  return Array.from({ length: terminal.rows }, (_, row) =>
    (buffer.getLine(buffer.viewportY + row)?.translateToString(true) ?? '').trimEnd());
}

// How far the lines heard last have scrolled up: the move that keeps most of them.
function scrolledBy(before, after) {
  let best = 0;
  let bestKept = -1;
  for (let by = 0; by <= before.length; by += 1) {
    let kept = 0;
    after.forEach((line, row) => {
      if (line !== '' && line === before[row + by]) kept += 1;
    });
    if (kept > bestKept) {
      best = by;
      bestKept = kept;
    }
  }
  return best;
}

// The rows of `after` that are new since `before`.
function newRows(before, after) {
  const by = scrolledBy(before, after);
  return after.flatMap((line, row) => (line !== '' && line !== before[row + by] ? [row] : []));
}

// The page's live region for the terminal's screen; silent while screen reader mode is off.
export function setUpAnnouncer(terminal, keys, region) {
  let heard = [];
  // ED 2, CSI 2 J: the whole screen erased.  The terminal goes on to erase it.
  terminal.parser.registerCsiHandler({ final: 'J' }, (params) => {
    if (params[0] === 2) heard = [];
    return false;
  });
  const announce = () => {
    const lines = screenLines(terminal);
    const before = heard;
    const rows = newRows(before, lines);
    heard = lines;
    const cursorRow = terminal.buffer.active.cursorY;
    if (rows.length === 0 || (rows.length === 1 && rows[0] === cursorRow && before.length > 0)) return;
    region.textContent = rows.map((row) => lines[row]).join('\n');
  };
  // Called once all that the program has written is parsed.
  const announceScreen = () => {
    if (terminal.options.screenReaderMode) terminal.write('', announce);
  };
  keys.onWait(announceScreen);
  return {
    // A new run starts on a blank screen.
    restart: () => { heard = []; },
    // Screen reader mode switched on: the whole screen is heard.
    switchedOn: () => {
      heard = [];
      announceScreen();
    },
  };
}

// xterm.js's live region, which reads each write, stays but is not live.
export function silenceTerminalLiveRegion(terminal) {
  for (const region of terminal.element.querySelectorAll('.live-region')) {
    region.removeAttribute('aria-live');
    region.setAttribute('aria-hidden', 'true');
  }
}
