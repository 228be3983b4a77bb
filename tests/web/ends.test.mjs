// The ends of a run in the page: a break and a failure with their closing key wait, the
// orderly end, and the new run the page then offers.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { Enter, answer, ctrl, press, setClock, useBrowser, waitForEndNotice, waitForLines } from './harness.mjs';

const browser = useBrowser();
const keyWait = 'Hit any key to return to system';

// The closing key wait drops the keys of its first tenth of a second: a key that is to end
// it comes well after.
function pastKeyWaitPause() {
  return new Promise((resolve) => setTimeout(resolve, 500));
}

// Keys pressed this soon after an end start no new run.
function pastEndPause() {
  return new Promise((resolve) => setTimeout(resolve, 800));
}

async function endNoticeShown(page) {
  return page.$eval('#ended', (notice) => !notice.hidden);
}

describe('the ends of a run in the page', () => {
  it('ends on Ctrl+C with "*Break*" after the typed text, then waits for any key', async (test) => {
    const page = await browser.open(test);
    await press(page, 'go', ctrl('c'));
    await waitForLines(page, 4, ['? go*Break*', keyWait, ''], { line: 5, column: keyWait.length + 1 });
    await pastKeyWaitPause();
    assert.equal(await endNoticeShown(page), false);
    await press(page, 'x');
    await waitForEndNotice(page);
    await waitForLines(page, 4, ['? go*Break*', keyWait, '', ''], { line: 6, column: 1 });
  });

  it('keeps the final screen through the key that ends the key wait, the terminal keeping the keyboard', async (test) => {
    const page = await browser.open(test);
    await press(page, ctrl('c'));
    await waitForLines(page, 4, ['? *Break*', keyWait]);
    await pastKeyWaitPause();
    await press(page, ' ');
    await waitForEndNotice(page);
    await pastEndPause();
    await waitForLines(page, 4, ['? *Break*', keyWait, '']);
    assert.equal(await page.evaluate(() => document.activeElement?.className), 'xterm-helper-textarea');
  });

  it('lets no key typed ahead of the closing key wait end it', async (test) => {
    const page = await browser.open(test);
    // One burst of bytes, as a paste: the break and a key behind it.
    await page.evaluate(() => window.zobrilla.terminal.input('\x03q', true));
    await waitForLines(page, 4, ['? *Break*', keyWait]);
    await pastKeyWaitPause();
    assert.equal(await endNoticeShown(page), false);
    await press(page, 'x');
    await waitForEndNotice(page);
  });

  // xterm.js throws when it will not take the bytes written to it (a backlog over its limit,
  // a terminal disposed of); here the page's terminal refuses one write and takes the rest.
  // The device behind standard output has failed: the run ends as it does on a terminal
  // whose write fails, with the failure report and the closing key wait.
  it('ends on a write the terminal refuses with the failure report, then waits for any key', async (test) => {
    const page = await browser.open(test);
    await page.evaluate(() => {
      const terminal = window.zobrilla.terminal;
      const write = terminal.write;
      terminal.write = () => {
        terminal.write = write;
        throw new Error('write data discarded');
      };
    });
    await press(page, 'g');
    const { lines } = await waitForLines(page, 7, [keyWait], { line: 7, column: keyWait.length + 1 });
    assert.match(lines[4], /^Device I\/O error in module ZOBRILLA at address [0-9A-F]{4}:[0-9A-F]{4}$/);
    assert.equal(lines[5], '');
    await pastKeyWaitPause();
    assert.equal(await endNoticeShown(page), false);
    await press(page, 'x');
    await waitForEndNotice(page);
    await waitForLines(page, 7, [keyWait, ''], { line: 8, column: 1 });
  });

  it('ends at once after "exit", with no key wait, and hides the cursor', async (test) => {
    const page = await browser.open(test);
    await answer(page, 'go');
    await waitForLines(page, 9, ['?']);
    await answer(page, 'exit');
    await waitForEndNotice(page);
    await waitForLines(page, 9, ['? exit', ''], { line: 10, column: 1 });
    await page.waitForFunction(() => document.querySelector('.xterm-rows .xterm-cursor') === null, { timeout: 5000 });
  });

  it('keeps the final screen through an Enter pressed just after the end; a key after a pause starts a new run', async (test) => {
    const page = await browser.open(test);
    await answer(page, 'go');
    await waitForLines(page, 9, ['?']);
    await press(page, 'exit', Enter, Enter);
    await waitForEndNotice(page);
    await pastEndPause();
    await waitForLines(page, 1, ['Your traits are:']);
    await waitForLines(page, 9, ['? exit', '']);
    await press(page, 'x');
    await waitForLines(page, 1, ['Welcome to the Zobrilla.', '', "Type `go' to begin the generator.", '?', ''],
      { line: 4, column: 3 });
    assert.equal(await endNoticeShown(page), false);
  });

  it('starts a new run with a new seed from the page\'s offer', async (test) => {
    const page = await browser.open(test, { clock: '12:00:00.00' });
    await answer(page, 'go');
    await waitForLines(page, 3, ['depressed', 'artsy', 'enthusiastic']);
    await answer(page, 'exit');
    const again = await waitForEndNotice(page);
    await setClock(page, '00:00:00.00');
    await again.click();
    await waitForLines(page, 1, ['Welcome to the Zobrilla.', '', "Type `go' to begin the generator.", '?', ''],
      { line: 4, column: 3 });
    assert.equal(await endNoticeShown(page), false);
    await page.focus('.xterm-helper-textarea');
    await answer(page, 'go');
    await waitForLines(page, 3, ['intelligent', 'apathetic', 'work-a-holic']);
  });
});
