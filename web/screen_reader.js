// xterm.js's screen reader mode keeps a tree of the screen's rows for assistive technology,
// and the page then announces what settles on the screen (announcer.js).  It makes every
// write dearer (`scripts/web figures` gives the cold load to the first prompt with it and
// without), so it is off until the user switches it on; the page remembers the switch.

import { silenceTerminalLiveRegion } from './announcer.js';
import { rememberSwitch, rememberedSwitch } from './switches.js';

const remembered = 'zobrilla.screen-reader';

export function screenReaderWanted() {
  return rememberedSwitch(remembered, false);
}

// `switchedOn()` is told when the user switches the mode on.
export function setUpScreenReaderSwitch(terminal, checkbox, switchedOn) {
  checkbox.checked = terminal.options.screenReaderMode;
  silenceTerminalLiveRegion(terminal);
  checkbox.addEventListener('change', () => {
    terminal.options.screenReaderMode = checkbox.checked;
    silenceTerminalLiveRegion(terminal);
    rememberSwitch(remembered, checkbox.checked);
    if (checkbox.checked) switchedOn();
  });
}
