// Copy and paste in the page: Ctrl+C copies a selection and breaks without one, and each
// way of pasting types the clipboard's text as keys.

import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';

import { useBrowser, waitForLines } from './harness.mjs';

const browser = useBrowser();
const keyWait = 'Hit any key to return to system';

async function pressWith(page, modifiers, key) {
  for (const modifier of modifiers) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of [...modifiers].reverse()) await page.keyboard.up(modifier);
}

const clipboardText = (page) => page.evaluate(() => navigator.clipboard.readText());

// The menu's Paste gives the terminal a paste event with the clipboard's text.
function pasteFromMenu(page, text) {
  return page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    const event = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
    document.querySelector('.xterm-helper-textarea').dispatchEvent(event);
  }, text);
}

describe('copy and paste in the page', () => {
  before(async () => {
    await browser.browser.defaultBrowserContext()
      .overridePermissions(browser.address.replace(/\/$/, ''), ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  });

  const copyTable = [
    { name: 'Ctrl+C', modifiers: ['Control'] },
    { name: 'Ctrl+Shift+C', modifiers: ['Control', 'Shift'] },
  ];
  for (const { name, modifiers } of copyTable) {
    it(`copies the selection with ${name}, and the run goes on`, async (test) => {
      const page = await browser.open(test);
      await page.evaluate(() => navigator.clipboard.writeText(''));
      await page.evaluate(() => window.zobrilla.terminal.select(0, 0, 24));
      await pressWith(page, modifiers, 'c');
      await page.waitForFunction(() => navigator.clipboard.readText().then((text) => text !== ''), { timeout: 5000 });
      assert.equal(await clipboardText(page), 'Welcome to the Zobrilla.');
      await page.keyboard.type('go');
      await waitForLines(page, 4, ['? go']);
    });
  }

  it('breaks the run with Ctrl+C when nothing is selected, and copies nothing', async (test) => {
    const page = await browser.open(test);
    await page.evaluate(() => navigator.clipboard.writeText('as it was'));
    await pressWith(page, ['Control'], 'c');
    await waitForLines(page, 4, ['? *Break*', keyWait]);
    assert.equal(await clipboardText(page), 'as it was');
  });

  it('leaves the clipboard and the run as they were on Ctrl+Shift+C with nothing selected', async (test) => {
    const page = await browser.open(test);
    await page.evaluate(() => navigator.clipboard.writeText('as it was'));
    await pressWith(page, ['Control', 'Shift'], 'c');
    await page.keyboard.type('go');
    await waitForLines(page, 4, ['? go', '']);
    assert.equal(await clipboardText(page), 'as it was');
  });

  const pasteTable = [
    { name: 'Ctrl+V', paste: (page) => pressWith(page, ['Control'], 'v') },
    { name: 'Ctrl+Shift+V', paste: (page) => pressWith(page, ['Control', 'Shift'], 'v') },
    { name: 'the menu\'s Paste', paste: (page, text) => pasteFromMenu(page, text) },
  ];
  for (const { name, paste } of pasteTable) {
    it(`types the clipboard's text as keys on ${name}, an Esc in it erasing the line`, async (test) => {
      const page = await browser.open(test);
      const text = 'ab\x1bgo';
      await page.evaluate((copied) => navigator.clipboard.writeText(copied), text);
      await page.keyboard.type('xy');
      await paste(page, text);
      await waitForLines(page, 4, ['? go'], { line: 4, column: 5 });
    });
  }
});
