// The page around the terminal: the bell's flash and its sound switch, the screen as
// assistive technology reads it, and the way from the screen to the buttons.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { Up, press, useBrowser, waitForLines } from './harness.mjs';

const browser = useBrowser();

const ringing = (page) => page.$eval('#frame', (frame) => frame.classList.contains('ringing'));

// The accessibility tree's nodes, depth first.
function* nodesOf(node) {
  if (!node) return;
  yield node;
  for (const child of node.children ?? []) yield* nodesOf(child);
}

async function accessibleNames(page) {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  return [...nodesOf(tree)].map((node) => ({ role: node.role, name: node.name ?? '' }));
}

describe('the page around the terminal', () => {
  it('flashes the terminal\'s frame at the bell (Up), and not before', async (test) => {
    const page = await browser.open(test);
    await press(page, 'ab');
    await waitForLines(page, 4, ['? ab']);
    assert.equal(await ringing(page), false);
    await press(page, Up);
    await page.waitForFunction(() => document.getElementById('frame').classList.contains('ringing'), { timeout: 5000 });
  });

  it('switches the bell\'s sound off, and remembers it at the next visit', async (test) => {
    const page = await browser.open(test);
    assert.equal(await page.$eval('#sound', (button) => button.textContent), 'Sound: on');
    await page.click('#sound');
    assert.equal(await page.$eval('#sound', (button) => button.textContent), 'Sound: off');
    const again = await browser.open(test);
    assert.equal(await again.$eval('#sound', (button) => button.textContent), 'Sound: off');
    await again.click('#sound');
  });

  it('gives the terminal a role and a label', async (test) => {
    const page = await browser.open(test);
    const names = await accessibleNames(page);
    assert.ok(names.some(({ role, name }) => role === 'region' && name.startsWith('zobrilla\'s screen')),
      JSON.stringify(names.filter(({ role }) => role !== 'none' && role !== 'generic')));
  });

  it('lets assistive technology read the banner in screen reader mode, which the page remembers', async (test) => {
    const bannerRead = async (page) => {
      await page.waitForFunction(() => document.querySelector('.xterm-accessibility-tree')?.textContent
        .includes('Welcome to the Zobrilla.'), { timeout: 5000 });
      return (await accessibleNames(page)).some(({ name }) => name.includes('Welcome to the Zobrilla.'));
    };
    const page = await browser.open(test);
    await page.click('#screen-reader');
    assert.ok(await bannerRead(page), JSON.stringify(await accessibleNames(page)));
    const again = await browser.open(test);
    assert.equal(await again.$eval('#screen-reader', (box) => box.checked), true);
    assert.ok(await bannerRead(again));
    await again.click('#screen-reader');
  });

  it('takes the keyboard to the buttons with F2, Tab going on and Shift+Tab back, and the program gets no F2', async (test) => {
    const page = await browser.open(test);
    await press(page, 'ab', { key: 'F2' });
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'key-line');
    await press(page, { key: 'Tab' });
    assert.equal(await page.evaluate(() => document.activeElement?.id), 'sound');
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#sound', (button) => button.textContent), 'Sound: off');
    await page.keyboard.press('Enter');
    await page.keyboard.down('Shift');
    await press(page, { key: 'Tab' }, { key: 'Tab' });
    await page.keyboard.up('Shift');
    await press(page, 'c');
    await waitForLines(page, 4, ['? abc']);
  });
});
