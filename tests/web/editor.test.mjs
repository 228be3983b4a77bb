// The line editor's keys as xterm.js sends them from the page's keyboard: each row types
// at the go prompt and states the answer line and the cursor that follow.

import { describe, it } from 'node:test';

import {
  Backspace, Del, End, Enter, Esc, Home, Ins, Left, Right, Tab, Up, ctrl, press, useBrowser, waitForLines,
} from './harness.mjs';

const browser = useBrowser();
const promptLine = 4;
const textColumn = 3;  // after "? "

const editTable = [
  { name: 'Left twice, then a character overwrites', keys: ['abc', Left, Left, 'X'], line: 'aXc', position: 2 },
  { name: 'Home goes to the start', keys: ['abc', Home, 'X'], line: 'Xbc', position: 1 },
  { name: 'Ins switches to insert', keys: ['abc', Home, Ins, 'X'], line: 'Xabc', position: 1 },
  { name: 'Ins twice is overwrite again', keys: ['abc', Home, Ins, Ins, 'X'], line: 'Xbc', position: 1 },
  { name: 'Home and End, then a character goes at the end', keys: ['abc', Home, End, 'd'], line: 'abcd', position: 4 },
  { name: 'Backspace deletes before the position', keys: ['abc', Left, Backspace], line: 'ac', position: 1 },
  { name: 'Del deletes at the position', keys: ['abc', Home, Del], line: 'bc', position: 0 },
  { name: 'Del at the end does nothing', keys: ['abc', Del], line: 'abc', position: 3 },
  { name: 'Esc, alone, erases the line', keys: ['abc', Esc], line: '', position: 0 },
  { name: 'Tab puts blanks up to the next multiple of 8', keys: ['ab', Tab, 'c'], line: 'ab      c', position: 9 },
  { name: 'Right at the end puts a blank', keys: ['go', Right], line: 'go', position: 3 },
  { name: 'Up changes nothing', keys: ['abc', Left, Up], line: 'abc', position: 2 },
  { name: 'characters of the PC set come back as themselves', keys: ['é░╬'], line: 'é░╬', position: 3 },
];

describe('the line editor in the page', () => {
  for (const { name, keys, line, position } of editTable) {
    it(name, async (test) => {
      const page = await browser.open(test);
      await press(page, ...keys);
      await waitForLines(page, promptLine, [`? ${line}`.trimEnd()], { line: promptLine, column: textColumn + position });
    });
  }

  it('hands the edited line over at Enter, wherever the position is', async (test) => {
    const page = await browser.open(test);
    await press(page, 'gxo', Left, Backspace, Home, Enter);
    await waitForLines(page, 1, ['Your traits are:', '']);
  });

  it('shows the function-key line on the bottom line with Ctrl+T and blanks it with the next', async (test) => {
    const page = await browser.open(test);
    const keyLine = Array.from({ length: 10 }, (_, index) => String(index + 1).padEnd(8)).join('').trimEnd();
    await press(page, 'ab', Left, ctrl('t'));
    await waitForLines(page, 25, [keyLine], { line: promptLine, column: textColumn + 1 });
    await press(page, ctrl('t'));
    await waitForLines(page, 25, [''], { line: promptLine, column: textColumn + 1 });
    await page.click('#key-line');  // for the browsers that keep Ctrl+T
    await waitForLines(page, 25, [keyLine], { line: promptLine, column: textColumn + 1 });
    await press(page, 'c');
    await waitForLines(page, promptLine, ['? ac']);  // the keyboard is back on the terminal
  });
});
