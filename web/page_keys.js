// The keys the page takes before xterm.js turns them into a terminal's bytes: copy and
// paste, the way from the screen to the page's buttons, and two keys xterm.js sends
// nothing for.

const breakByte = 0x03;
const zeroByte = 0x00;

function plainCtrl(event) {
  return event.ctrlKey && !event.altKey && !event.metaKey;
}

// The Latin letter of a key: its own, or on a keyboard whose letters are not Latin (a
// Cyrillic one, say) the letter of its place, as xterm.js takes Ctrl with a letter.
function latinLetter(event) {
  if (/^[a-z]$/i.test(event.key)) return event.key.toLowerCase();
  if (event.key.length === 1 && /^Key[A-Z]$/.test(event.code)) return event.code.slice(3).toLowerCase();
  return '';
}

// The page's own key for a key event, or null for a key the program gets as xterm.js sends it.
function pageKeyOf(event, terminal) {
  const letter = latinLetter(event);
  if (plainCtrl(event) && letter === 'c' && (event.shiftKey || terminal.hasSelection())) return 'copy';
  if (plainCtrl(event) && letter === 'v') return 'paste';
  // Ctrl+Break is Ctrl with the Pause key ("Cancel" on some systems).
  if (event.ctrlKey && (event.code === 'Pause' || event.key === 'Cancel')) return 'break';
  if (plainCtrl(event) && !event.shiftKey && event.code === 'Digit2') return 'zero';
  const modified = event.ctrlKey || event.altKey || event.metaKey || event.shiftKey;
  if (event.key === 'F2' && !modified) return 'leave';
  return null;
}

// Ctrl+Shift+C with nothing selected leaves the clipboard as it was.
function copySelection(terminal) {
  if (terminal.hasSelection()) navigator.clipboard?.writeText(terminal.getSelection()).catch(() => {});
}

// The browser's own paste (which needs no permission) comes as a paste event right after
// the key; where none comes (a key sent by a program, a browser that keeps the key), the
// page reads the clipboard itself.
function pasteClipboard(terminal) {
  let pasted = false;
  const notice = () => { pasted = true; };
  terminal.textarea.addEventListener('paste', notice, { once: true, capture: true });
  setTimeout(() => {
    terminal.textarea.removeEventListener('paste', notice, { capture: true });
    if (!pasted) navigator.clipboard?.readText().then((text) => terminal.paste(text), () => {});
  }, 0);
}

// `sendPress(bytes)` hands a press to the program; `leave()` takes the keyboard to the buttons.
export function takePageKeys(terminal, { sendPress, leave }) {
  terminal.attachCustomKeyEventHandler((event) => {
    const pageKey = pageKeyOf(event, terminal);
    if (pageKey === null) return true;
    if (event.type !== 'keydown') return false;
    switch (pageKey) {
      case 'copy': copySelection(terminal); break;
      case 'paste': pasteClipboard(terminal); break;
      case 'break': sendPress(Uint8Array.of(breakByte)); break;
      case 'zero': sendPress(Uint8Array.of(zeroByte)); break;
      case 'leave': event.preventDefault(); leave(); break;
    }
    return false;
  });
}
