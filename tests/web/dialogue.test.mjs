// The dialogue as the page shows it: the first screen, a refused answer, a turn, a restart,
// and the traits of fixed clocks.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { answer, traitWords, useBrowser, waitForLines } from './harness.mjs';

const browser = useBrowser();
const goPrompt = "Type `go' to begin the generator.";
const closingLines = ['', 'I hope you liked the program!', "Type `restart' to restart, `exit' to exit.", '?'];

describe('the dialogue in the page', () => {
  it('shows the banner and the go prompt on a cleared screen, the cursor after "? "', async (test) => {
    const page = await browser.open(test);
    const { lines } = await waitForLines(page, 1, ['Welcome to the Zobrilla.', '', goPrompt, '?'], { line: 4, column: 3 });
    assert.deepEqual(lines.slice(4), Array(21).fill(''));
  });

  it('refuses a line of two items with "Redo from start", then asks again; "go" starts a turn', async (test) => {
    const page = await browser.open(test);
    await answer(page, 'go, now');
    await waitForLines(page, 4, ['? go, now', '', 'Redo from start', '?'], { line: 7, column: 3 });
    await answer(page, 'hi');
    await waitForLines(page, 7, ['? hi', goPrompt, '?'], { line: 9, column: 3 });
    await answer(page, 'go');
    await waitForLines(page, 1, ['Your traits are:', '']);
  });

  it('shows a turn of three different traits on a cleared screen, then the closing prompt', async (test) => {
    const page = await browser.open(test);
    await answer(page, 'go');
    const { lines } = await waitForLines(page, 6, closingLines, { line: 9, column: 3 });
    assert.deepEqual(lines.slice(0, 2), ['Your traits are:', '']);
    const traits = lines.slice(2, 5);
    assert.ok(traits.every((word) => traitWords.includes(word)), `not trait words: ${traits}`);
    assert.equal(new Set(traits).size, 3, `a trait repeats: ${traits}`);
    assert.deepEqual(lines.slice(9), Array(16).fill(''));
  });

  it('writes the banner below the turn after "restart" and asks for "go" again', async (test) => {
    const page = await browser.open(test);
    await answer(page, 'go');
    await waitForLines(page, 6, closingLines);
    await answer(page, 'restart');
    await waitForLines(page, 9, ['? restart', 'Welcome to the Zobrilla.', '', goPrompt, '?'], { line: 13, column: 3 });
    await answer(page, 'go');
    await waitForLines(page, 6, closingLines, { line: 9, column: 3 });
  });

  // The page's time zone is far from UTC: only the local time of day gives these.
  const clockTable = [
    { time: '12:00:00.00', traits: ['depressed', 'artsy', 'enthusiastic'] },
    { time: '00:00:00.00', traits: ['intelligent', 'apathetic', 'work-a-holic'] },
    { time: '23:59:59.99', traits: ['stuck-up', 'trendy', 'poetic'] },
  ];
  for (const { time, traits } of clockTable) {
    it(`draws ${traits.join(', ')} from a start at ${time} local time`, async (test) => {
      const page = await browser.open(test, { clock: time });
      await answer(page, 'go');
      await waitForLines(page, 1, ['Your traits are:', '', ...traits, ...closingLines]);
    });
  }
});
