// The keys as the page passes them on: each press whole whatever follows it, the key bar
// of a touch device, the keys xterm.js sends nothing for, and accents typed apart.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { useBrowser, waitForLines } from './harness.mjs';

const browser = useBrowser();
const promptLine = 4;
const keyWait = 'Hit any key to return to system';
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const keyLine = Array.from({ length: 10 }, (_, index) => String(index + 1).padEnd(8)).join('').trimEnd();

// Taps on the key bar's buttons (named by their labels) and typed strings, in turn.
async function tapAndType(page, steps) {
  for (const step of steps) {
    if (step.tap) await page.tap(`#key-bar button[data-key="${step.tap}"]`);
    else await page.keyboard.type(step);
  }
}

describe('the keys in the page', () => {
  // Both presses in one task of the page, as when a busy page takes two quick keys at
  // once: they are in the page before the program reads either.
  it('takes Esc followed at once by a letter as the two keys', async (test) => {
    const page = await browser.open(test);
    await page.keyboard.type('abc');
    await page.evaluate(() => {
      const keyboard = document.querySelector('.xterm-helper-textarea');
      const send = (type, init) => keyboard.dispatchEvent(new KeyboardEvent(type, { bubbles: true, cancelable: true, ...init }));
      send('keydown', { key: 'Escape', code: 'Escape', keyCode: 27 });
      send('keydown', { key: 'x', code: 'KeyX', keyCode: 88 });
    });
    await waitForLines(page, promptLine, ['? x'], { line: promptLine, column: 4 });
  });

  const keyBarTable = [
    { key: 'Escape', steps: ['abc', { tap: 'Escape' }, 'x'], line: '? x' },
    { key: 'Tab', steps: ['ab', { tap: 'Tab' }, 'c'], line: '? ab      c' },
    { key: 'Left', steps: ['abc', { tap: 'Left' }, 'X'], line: '? abX' },
    { key: 'Right', steps: ['go', { tap: 'Right' }, 'X'], line: '? go X' },
    { key: 'Home', steps: ['abc', { tap: 'Home' }, 'X'], line: '? Xbc' },
    { key: 'End', steps: ['abc', { tap: 'Home' }, { tap: 'End' }, 'd'], line: '? abcd' },
    { key: 'Insert', steps: ['abc', { tap: 'Home' }, { tap: 'Insert' }, 'X'], line: '? Xabc' },
    { key: 'Delete', steps: ['abc', { tap: 'Home' }, { tap: 'Delete' }], line: '? bc' },
    { key: 'Break', steps: ['go', { tap: 'Break' }], line: '? go*Break*', next: keyWait },
  ];
  for (const { key, steps, line, next } of keyBarTable) {
    it(`sends the ${key} key from the key bar of a phone`, async (test) => {
      const page = await browser.open(test, { viewport: phone });
      await tapAndType(page, steps);
      await waitForLines(page, promptLine, next ? [line, next] : [line]);
    });
  }

  it('shows the function-key line from the key bar\'s Ctrl+T, the keyboard staying on the terminal', async (test) => {
    const page = await browser.open(test, { viewport: phone });
    await tapAndType(page, ['ab', { tap: 'KeyLine' }, 'c']);
    await waitForLines(page, promptLine, ['? abc']);
    // On the bottom line, with as many of its fields as the phone's width holds.
    const { cols, rows } = await page.evaluate(() => ({ cols: window.zobrilla.terminal.cols, rows: window.zobrilla.terminal.rows }));
    await waitForLines(page, rows, [keyLine.slice(0, 8 * Math.floor(cols / 8)).trimEnd()]);
  });

  it('shows no key bar where there is no touch screen', async (test) => {
    const page = await browser.open(test);
    assert.equal(await page.$eval('#key-bar', (bar) => bar.hidden), true);
  });

  it('sends the break for Ctrl+Break', async (test) => {
    const page = await browser.open(test);
    await page.keyboard.type('go');
    await page.keyboard.down('Control');
    await page.keyboard.press('Pause');
    await page.keyboard.up('Control');
    await waitForLines(page, promptLine, ['? go*Break*', keyWait]);
  });

  it('sends the code 0 for Ctrl+2, which rings the bell and changes nothing', async (test) => {
    const page = await browser.open(test);
    await page.keyboard.type('go');
    await page.keyboard.down('Control');
    await page.keyboard.press('Digit2');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.getElementById('frame').classList.contains('ringing'), { timeout: 5000 });
    await page.keyboard.type('!');
    await waitForLines(page, promptLine, ['? go!']);
  });

  it('composes a letter and an accent typed apart into the one character', async (test) => {
    const page = await browser.open(test);
    await page.evaluate(() => window.zobrilla.terminal.input('e\u0301te\u0300', true));
    await waitForLines(page, promptLine, ['? étè'], { line: promptLine, column: 6 });
  });
});
