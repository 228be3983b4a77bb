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
    const soundSwitch = () => page.$eval('#sound', (button) => [button.textContent, button.getAttribute('aria-pressed')]);
    assert.deepEqual(await soundSwitch(), ['Sound: on', 'true']);
    await page.click('#sound');
    assert.deepEqual(await soundSwitch(), ['Sound: off', 'false']);
    const again = await browser.open(test);
    assert.equal(await again.$eval('#sound', (button) => button.textContent), 'Sound: off');
    assert.equal(await again.$eval('#sound', (button) => button.getAttribute('aria-pressed')), 'false');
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

  it('shows the bell without motion where the user asks for reduced motion', async (test) => {
    const page = await browser.open(test);
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await press(page, Up);
    await page.waitForFunction(() => document.getElementById('frame').classList.contains('ringing'), { timeout: 5000 });
    const shadows = [];
    for (let look = 0; look < 3; look += 1) {
      shadows.push(await page.$eval('#terminal', (box) => getComputedStyle(box).boxShadow));
      await new Promise((resolve) => setTimeout(resolve, 30));
    }
    assert.ok(shadows.every((shadow) => shadow === shadows[0] && shadow !== 'none'), JSON.stringify(shadows));
  });

  it('names the page with a heading, F2 on the page and the end as a status, on a phone too', async (test) => {
    const page = await browser.open(test, { viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } });
    const names = await accessibleNames(page);
    assert.ok(names.some(({ role, name }) => role === 'heading' && name === 'zobrilla'), JSON.stringify(names));
    assert.ok(names.some(({ name }) => name.includes('F2')), 'F2 is named on the page');
    assert.equal(await page.$eval('#leave-hint', (hint) => hint.offsetParent !== null && hint.textContent.includes('F2')), true);
    await page.focus('.xterm-helper-textarea');
    await press(page, 'go', { key: 'Enter' });
    await waitForLines(page, 1, ['Your traits are:']);
    await press(page, 'exit', { key: 'Enter' });
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.$eval('#ended', (notice) => notice.closest('[role="status"]') !== null), true);
  });

  it('leaves Ctrl+= , Ctrl+− and Ctrl+0 to the browser\'s zoom, and sends the program nothing for them', async (test) => {
    const page = await browser.open(test);
    await page.evaluate(() => {
      window.zoomKeysTaken = 0;
      document.addEventListener('keydown', (event) => { if (event.defaultPrevented) window.zoomKeysTaken += 1; });
    });
    await press(page, 'a');
    for (const key of ['Equal', 'Minus', 'Digit0']) {
      await page.keyboard.down('Control');
      await page.keyboard.press(key);
      await page.keyboard.up('Control');
    }
    await press(page, 'b');
    await waitForLines(page, 4, ['? ab']);
    assert.equal(await page.evaluate(() => window.zoomKeysTaken), 0);
  });
});
