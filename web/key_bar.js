// The keys a phone's keyboard lacks, as buttons under the screen on a touch device.  Each
// sends what a terminal sends for its key; the arrows and Home and End follow the cursor
// key mode the program may have set, as a terminal's keys do.

function bytesOf(key, applicationCursor) {
  const cursor = applicationCursor ? '\x1bO' : '\x1b[';
  switch (key) {
    case 'Escape': return '\x1b';
    case 'Tab': return '\t';
    case 'Left': return `${cursor}D`;
    case 'Right': return `${cursor}C`;
    case 'Home': return `${cursor}H`;
    case 'End': return `${cursor}F`;
    case 'Insert': return '\x1b[2~';
    case 'Delete': return '\x1b[3~';
    case 'Break': return '\x03';
    case 'KeyLine': return '\x14';
    default: return '';
  }
}

export function isTouchDevice() {
  return navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
}

// `sendPress(bytes)` hands a press to the program.
export function setUpKeyBar(bar, terminal, sendPress) {
  const encoder = new TextEncoder();
  // The button takes no focus, so the phone's keyboard stays open on the terminal.
  bar.addEventListener('pointerdown', (event) => event.preventDefault());
  bar.addEventListener('click', (event) => {
    const key = event.target.closest('button')?.dataset.key;
    if (!key) return;
    sendPress(encoder.encode(bytesOf(key, terminal.modes.applicationCursorKeysMode)));
    terminal.focus();
  });
  bar.hidden = !isTouchDevice();
}
