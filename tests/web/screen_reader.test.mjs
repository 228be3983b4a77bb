// What a screen reader hears in screen reader mode: what stands on the screen each time the
// program waits for a key, not each write.  A turn whose first draw repeats a trait is drawn
// twice; it is heard once, its three traits in the order the screen shows them.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { answer, press, traitWords, useBrowser, waitForLines } from './harness.mjs';

const browser = useBrowser();

// Switches screen reader mode on, and keeps what the page's live region says, and how often
// the program writes the heading of a turn.
async function listen(page) {
  await page.evaluate(() => {
    window.heard = [];
    window.headings = 0;
    const region = document.getElementById('announcement');
    new MutationObserver(() => window.heard.push(region.textContent))
      .observe(region, { childList: true, characterData: true, subtree: true });
    const { terminal } = window.zobrilla;
    const write = terminal.write.bind(terminal);
    const decoder = new TextDecoder();
    terminal.write = (data, callback) => {
      const text = typeof data === 'string' ? data : decoder.decode(data);
      window.headings += text.split('Your traits are:').length - 1;
      return write(data, callback);
    };
  });
  await page.click('#screen-reader');
  await page.waitForFunction(() => window.heard.length > 0);
  await page.focus('.xterm-helper-textarea');
}

// A page whose switch is left off again after the test, for the tests after it.
async function openPage(test, options) {
  const page = await browser.open(test, options);
  test.after(async () => {
    const other = await browser.browser.newPage();
    await other.goto(browser.address);
    await other.evaluate(() => localStorage.removeItem('zobrilla.screen-reader'));
    await other.close();
  });
  return page;
}

const heardSince = (page, count) => page.evaluate((from) => window.heard.slice(from), count);
const heardCount = (page) => page.evaluate(() => window.heard.length);

describe('the screen as a screen reader hears it', () => {
  it('hears each turn once, its traits in screen order, though the program draws one twice', async (test) => {
    const page = await openPage(test, { clock: '23:59:59.99' });
    await listen(page);
    const closing = ['', 'I hope you liked the program!', 'Type `restart\' to restart, `exit\' to exit.', '?'];
    for (let turn = 1; turn <= 3; turn += 1) {
      const before = await heardCount(page);
      const headingsBefore = await page.evaluate(() => window.headings);
      await answer(page, 'go');
      const { lines } = await waitForLines(page, 6, closing);
      const traits = lines.slice(2, 5);
      assert.ok(traits.every((trait) => traitWords.includes(trait)), lines.join('\n'));
      await page.waitForFunction((from) => window.heard.length > from, {}, before);
      await page.waitForFunction((from) => window.heard.slice(from).some((text) => text.includes('I hope')), {}, before);
      await new Promise((resolve) => setTimeout(resolve, 100));
      const heard = await heardSince(page, before);
      assert.deepEqual(heard, [['Your traits are:', ...traits, ...closing.slice(1)].join('\n')], `turn ${turn}`);
      if (turn === 3) {
        assert.equal(await page.evaluate(() => window.headings) - headingsBefore, 2, 'the third turn draws again');
      }
      if (turn < 3) {
        const beforeRestart = await heardCount(page);
        await answer(page, 'restart');
        await waitForLines(page, 12, ['Type `go\' to begin the generator.', '?']);
        // The banner written again is heard before the next turn begins.
        await page.waitForFunction((from) => window.heard.slice(from).some((text) => text.includes('Welcome')), {}, beforeRestart);
      }
    }
  });

  it('hears no echo of the keys typed, which the screen reader speaks itself, and hears the answer\'s outcome', async (test) => {
    const page = await openPage(test);
    await listen(page);
    // Switched on, it hears the screen as it stands.
    assert.deepEqual(await heardSince(page, 0), ['Welcome to the Zobrilla.\nType `go\' to begin the generator.\n?']);
    await press(page, 'g');
    await waitForLines(page, 4, ['? g']);
    await press(page, 'o', { key: 'Backspace' }, 'x');
    await waitForLines(page, 4, ['? gx']);
    await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(await heardCount(page), 1);
    await answer(page, '');
    await waitForLines(page, 5, ['Type `go\' to begin the generator.', '?']);
    await page.waitForFunction(() => window.heard.length > 1);
    assert.deepEqual(await heardSince(page, 1), ['Type `go\' to begin the generator.\n?']);
    await answer(page, 'a,b');
    await waitForLines(page, 6, ['? a,b', '', 'Redo from start', '?']);
    await page.waitForFunction(() => window.heard.length > 2);
    assert.deepEqual(await heardSince(page, 2), ['Redo from start\n?']);
  });

  it('keeps xterm.js\'s own live region, which reads every write, silent', async (test) => {
    const page = await openPage(test);
    await page.click('#screen-reader');
    const live = await page.$$eval('[aria-live]', (regions) => regions.map((region) => region.id));
    assert.deepEqual(live, ['announcement']);
  });
});
