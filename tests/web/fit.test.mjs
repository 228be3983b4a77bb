// The terminal fitted to the window: all of its 80 x 25 cells in view, as large as the
// room allows, on load and after the window changes.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { answer, useBrowser, waitForLines } from './harness.mjs';

const browser = useBrowser();

// Where the terminal's cells are, the room it has, and whether one font size more would
// still fit that room.
function measureFit(page) {
  return page.evaluate(() => {
    const { terminal } = window.zobrilla;
    const cells = document.querySelector('.xterm-screen').getBoundingClientRect();
    const box = document.getElementById('terminal');
    const frame = document.getElementById('frame');
    const room = {
      width: frame.clientWidth - 8,
      height: frame.clientHeight - 8,
    };
    const size = terminal.options.fontSize;
    terminal.options.fontSize = size + 1;
    const larger = box.getBoundingClientRect();
    terminal.options.fontSize = size;
    return {
      view: { width: innerWidth, height: innerHeight },
      cells: { left: cells.left, top: cells.top, right: cells.right, bottom: cells.bottom },
      grid: { cols: terminal.cols, rows: terminal.rows },
      largerFits: larger.width <= room.width && larger.height <= room.height,
      share: Math.max(cells.width / innerWidth, cells.height / innerHeight),
    };
  });
}

function assertFitted(fit) {
  const { view, cells } = fit;
  assert.deepEqual(fit.grid, { cols: 80, rows: 25 });
  assert.ok(cells.left >= 0 && cells.top >= 0 && cells.right <= view.width && cells.bottom <= view.height,
    `cells out of view: ${JSON.stringify(fit)}`);
  assert.equal(fit.largerFits, false, `one font size more would fit: ${JSON.stringify(fit)}`);
  assert.ok(fit.share >= 0.7, `the terminal leaves the room unused: ${JSON.stringify(fit)}`);
}

const viewports = [
  { name: 'a phone, upright', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'a phone on its side', width: 844, height: 390, deviceScaleFactor: 3 },
  { name: 'a small window', width: 400, height: 300 },
  { name: 'a laptop', width: 1280, height: 800, deviceScaleFactor: 2 },
  { name: 'a big screen', width: 1920, height: 1080 },
];

describe('the terminal fitted to the window', () => {
  for (const { name, ...viewport } of viewports) {
    it(`shows every cell, using the room, on ${name} (${viewport.width} x ${viewport.height})`, async (test) => {
      const page = await browser.open(test, { viewport });
      assertFitted(await measureFit(page));
      await answer(page, 'go');
      await waitForLines(page, 1, ['Your traits are:']);
    });
  }

  it('fits again when the window changes size and when it turns', async (test) => {
    const page = await browser.open(test, { viewport: { width: 1280, height: 800 } });
    for (const viewport of [{ width: 400, height: 300 }, { width: 1920, height: 1080 }, { width: 844, height: 390 }]) {
      await page.setViewport(viewport);
      await page.waitForFunction((width) => innerWidth === width, {}, viewport.width);
      await new Promise((resolve) => setTimeout(resolve, 100));
      assertFitted(await measureFit(page));
    }
  });
});
