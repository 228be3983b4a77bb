// The terminal's size following the window: text of at least 14 CSS pixels, 80 x 25 wherever
// that fits at that size (the text then as large as the room allows), else as many columns
// and lines as fit; every cell in view, none under the key bar or the controls, and every
// cell a whole number of device pixels wide.  Zoom and the page's text size control make the
// text larger, the grid following; the help leaves it alone.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { answer, useBrowser, waitForLines } from './harness.mjs';
import { waitForScreen } from '../../web/tools/browser.mjs';

const browser = useBrowser();
// A glyph of DejaVu Sans Mono at 14 CSS pixels.
const smallestGlyph = (14 * 1233) / 2048;

// The terminal's grid and cells, the room the frame gives it, and what else is on the page.
function measureFit(page) {
  return page.evaluate(() => {
    const { terminal } = window.zobrilla;
    const rect = (element) => {
      const { left, top, right, bottom } = element.getBoundingClientRect();
      return { left, top, right, bottom };
    };
    const screen = document.querySelector('.xterm-screen');
    const frame = document.getElementById('frame');
    const frameStyle = getComputedStyle(frame);
    const boxStyle = getComputedStyle(document.getElementById('terminal'));
    const padding = (style, a, b) => parseFloat(style[a]) + parseFloat(style[b]);
    const row = document.querySelector('.xterm-rows > div');
    return {
      view: { width: innerWidth, height: innerHeight },
      ratio: devicePixelRatio,
      cells: rect(screen),
      others: [...document.querySelectorAll('#key-bar:not([hidden]), #controls')].map(rect),
      grid: { cols: terminal.cols, rows: terminal.rows },
      cell: { width: screen.getBoundingClientRect().width / terminal.cols, height: row.getBoundingClientRect().height },
      room: {
        width: frame.clientWidth - padding(frameStyle, 'paddingLeft', 'paddingRight') - padding(boxStyle, 'paddingLeft', 'paddingRight'),
        height: frame.clientHeight - padding(frameStyle, 'paddingTop', 'paddingBottom') - padding(boxStyle, 'paddingTop', 'paddingBottom'),
      },
      label: document.getElementById('terminal').getAttribute('aria-label'),
    };
  });
}

const whole = (value) => Math.abs(value - Math.round(value)) < 0.01;
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// `grown`: the text is larger than the window alone asks (zoom, A+), and 80 x 25 need not fit.
function assertFitted(fit, { crisp = true, grown = false } = {}) {
  const { view, cells, grid, cell, room } = fit;
  const shown = JSON.stringify(fit);
  assert.ok(cells.left >= 0 && cells.top >= 0 && cells.right <= view.width && cells.bottom <= view.height,
    `cells out of view: ${shown}`);
  for (const other of fit.others) assert.ok(!overlap(cells, other), `the cells lie under a control: ${shown}`);
  assert.ok(cell.width >= smallestGlyph - 0.01, `text under 14 pixels: ${shown}`);
  const standard = grid.cols === 80 && grid.rows === 25;
  const standardFitsAtSmallest = 80 * smallestGlyph <= room.width && 25 * cell.height * (smallestGlyph / cell.width) <= room.height;
  if (standardFitsAtSmallest && !grown) {
    assert.ok(standard, `not 80 x 25 where that fits: ${shown}`);
    // Filled: a cell a tenth larger would not fit.
    assert.ok(80 * cell.width * 1.1 > room.width || 25 * cell.height * 1.1 > room.height, `the room unused: ${shown}`);
  } else {
    // As many as fit: one more line would not, nor would more columns than the few that
    // whole device pixels may cost.
    assert.ok((grid.cols + Math.ceil(fit.ratio)) * cell.width > room.width || standard, `room for a column more: ${shown}`);
    assert.ok((grid.rows + 1) * cell.height > room.height || standard, `room for a line more: ${shown}`);
  }
  assert.ok(Math.max((cells.right - cells.left) / view.width, (cells.bottom - cells.top) / view.height) >= 0.7,
    `the terminal leaves the room unused: ${shown}`);
  assert.equal(fit.label, `zobrilla's screen, ${grid.cols} columns by ${grid.rows} lines`);
  if (crisp) {
    assert.ok(whole(cell.width * fit.ratio), `cells not whole device pixels wide: ${shown}`);
    assert.ok(whole(cells.left * fit.ratio), `cells not on the device's pixel grid: ${shown}`);
  }
}

const viewports = [
  { name: 'a phone, upright', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'a small phone', width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: 'a phone on its side', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'a small window', width: 400, height: 300 },
  { name: 'a window', width: 800, height: 600 },
  { name: 'a laptop', width: 1280, height: 800, deviceScaleFactor: 2 },
  { name: 'a big screen', width: 1920, height: 1080 },
];

// The program's screen at the terminal's size: its last prompt on screen, nothing past the
// last column.
function waitForPromptAtSize(page, text) {
  return waitForScreen(page, (lines) => lines.some((line) => line.startsWith(text)));
}

describe('the terminal\'s size following the window', () => {
  for (const { name, ...viewport } of viewports) {
    it(`shows every cell, text of 14 pixels or more, on ${name} (${viewport.width} x ${viewport.height})`, async (test) => {
      const page = await browser.open(test, { viewport });
      assertFitted(await measureFit(page));
      await answer(page, 'go');
      await waitForLines(page, 1, ['Your traits are:']);
    });
  }

  it('fits again when the window changes size and when it turns, the program following', async (test) => {
    const page = await browser.open(test, { viewport: { width: 1280, height: 800 } });
    for (const viewport of [{ width: 400, height: 300 }, { width: 1920, height: 1080 }, { width: 844, height: 390 }, { width: 390, height: 844 }]) {
      await page.setViewport(viewport);
      await page.waitForFunction((width) => innerWidth === width, {}, viewport.width);
      await new Promise((resolve) => setTimeout(resolve, 150));
      const fit = await measureFit(page);
      assertFitted(fit);
      // The program has laid its screen out again for the new size: the banner, wrapped
      // at the width where it must be, and the prompt.
      await waitForPromptAtSize(page, '?');
    }
  });

  it('makes the text twice as large at 200 % zoom and larger at 400 %, the grid following, and as it was at 100 %', async (test) => {
    const page = await browser.open(test, { viewport: { width: 1280, height: 800 } });
    const glyph = async () => {
      const fit = await measureFit(page);
      return { fit, device: fit.cell.width * fit.ratio };
    };
    const atStart = await glyph();
    assertFitted(atStart.fit);
    let before = atStart;
    for (const zoom of [2, 4]) {
      await page.setViewport({ width: 1280 / zoom, height: 800 / zoom, deviceScaleFactor: zoom });
      await page.waitForFunction((ratio) => devicePixelRatio === ratio, {}, zoom);
      await new Promise((resolve) => setTimeout(resolve, 150));
      const now = await glyph();
      // Twice as large at 200 %; larger again at 400 %, as far as a turn's lines leave room.
      const atLeast = zoom === 2 ? atStart.device * 1.8 : before.device + 1;
      assert.ok(now.device >= atLeast, `${zoom * 100} %: ${JSON.stringify(now)} after ${JSON.stringify(before)}`);
      assert.ok(now.fit.grid.cols < before.fit.grid.cols, JSON.stringify(now.fit));
      assertFitted(now.fit, { grown: true });
      await waitForPromptAtSize(page, '?');
      before = now;
    }
    await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
    await page.waitForFunction(() => devicePixelRatio === 1);
    await new Promise((resolve) => setTimeout(resolve, 150));
    const back = await glyph();
    assert.deepEqual([back.device, back.fit.grid], [atStart.device, atStart.fit.grid]);
  });

  it('makes the text larger and smaller with A+ and A−, remembered at the next visit', async (test) => {
    const page = await browser.open(test, { viewport: { width: 1280, height: 800 } });
    test.after(() => browser.browser.newPage().then(async (other) => {
      await other.goto(browser.address);
      await other.evaluate(() => localStorage.removeItem('zobrilla.text-size'));
      await other.close();
    }));
    const width = async () => (await measureFit(page)).cell.width;
    const atStart = await width();
    await page.click('#larger');
    await page.click('#larger');
    await page.waitForFunction((start) => window.zobrilla.terminal.options.fontSize > start, {}, 0);
    await new Promise((resolve) => setTimeout(resolve, 150));
    const larger = await measureFit(page);
    assert.ok(larger.cell.width > atStart * 1.2, JSON.stringify(larger));
    assert.ok(larger.grid.cols < 80, JSON.stringify(larger));
    assertFitted(larger, { grown: true });
    const again = await browser.open(test, { viewport: { width: 1280, height: 800 } });
    assert.equal((await measureFit(again)).cell.width, larger.cell.width);
    for (let step = 0; step < 6; step += 1) await again.click('#smaller');
    await new Promise((resolve) => setTimeout(resolve, 150));
    const smallest = await measureFit(again);
    assert.ok(smallest.cell.width < atStart && smallest.cell.width >= smallestGlyph - 0.01, JSON.stringify(smallest));
    assert.deepEqual(smallest.grid, { cols: 80, rows: 25 });
  });

  it('leaves the text as large as it was when the help opens and closes', async (test) => {
    for (const viewport of [{ width: 1280, height: 800 }, { width: 640, height: 400, deviceScaleFactor: 2 }]) {
      const page = await browser.open(test, { viewport });
      const before = await measureFit(page);
      await page.click('#help-switch');
      await page.waitForSelector('#help', { visible: true });
      await new Promise((resolve) => setTimeout(resolve, 150));
      assert.deepEqual((await measureFit(page)).cell, before.cell);
      await page.click('#help-switch');
      await new Promise((resolve) => setTimeout(resolve, 150));
      assert.deepEqual((await measureFit(page)).cell, before.cell);
    }
  });

  it('keeps every cell in view with a phone\'s keyboard up, the program following', async (test) => {
    const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
    const page = await browser.open(test, { viewport: phone });
    // The keyboard takes the lower 40 % of the visual viewport.
    await page.setViewport({ ...phone, height: 506 });
    await page.waitForFunction(() => innerHeight === 506);
    await new Promise((resolve) => setTimeout(resolve, 150));
    const fit = await measureFit(page);
    assertFitted(fit);
    assert.ok(fit.grid.rows < 25, JSON.stringify(fit));
    await answer(page, 'go');
    await waitForLines(page, 1, ['Your traits are:']);
  });

  it('draws every `|` of a line alike: the cells are on the pixel grid', async (test) => {
    for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844, deviceScaleFactor: 3 }, { width: 800, height: 600, deviceScaleFactor: 2 }]) {
      const page = await browser.open(test, { viewport });
      const { grid } = await measureFit(page);
      const count = grid.cols - 3;
      await page.keyboard.type('|'.repeat(count));
      await waitForLines(page, 4, [`? ${'|'.repeat(count)}`]);
      await page.evaluate(() => window.zobrilla.terminal.blur());
      await new Promise((resolve) => setTimeout(resolve, 100));
      const { cells, cell, ratio } = await measureFit(page);
      const lineTop = cells.top + 3 * cell.height;
      const picture = await page.screenshot({ clip: { x: cells.left, y: lineTop, width: cells.right - cells.left, height: cell.height }, encoding: 'base64' });
      const columns = await page.evaluate(async (data, { cellWidth, ratio: r, first, count: n }) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const width = Math.round(cellWidth * r);
        const pixels = [];
        for (let column = first; column < first + n; column += 1) {
          const { data: cellData } = context.getImageData(Math.round(column * cellWidth * r), 0, width, image.height);
          pixels.push(Array.from(cellData).join(','));
        }
        return pixels;
      }, picture, { cellWidth: cell.width, ratio, first: 2, count });
      const unlike = columns.filter((pixels) => pixels !== columns[0]).length;
      assert.equal(unlike, 0, `${unlike} of ${count} glyphs drawn otherwise than the first at ${JSON.stringify(viewport)}`);
    }
  });
});

describe('the terminal\'s size at the end of a run', () => {
  it('stays as it was when the end notice shows, keeping the final screen', async (test) => {
    for (const viewport of [{ width: 390, height: 844, isMobile: true, hasTouch: true }, { width: 844, height: 390, isMobile: true, hasTouch: true }]) {
      const page = await browser.open(test, { viewport });
      await answer(page, 'go');
      await waitForLines(page, 1, ['Your traits are:']);
      const before = await measureFit(page);
      await answer(page, 'exit');
      await page.waitForSelector('#ended:not([hidden])');
      await new Promise((resolve) => setTimeout(resolve, 150));
      const after = await measureFit(page);
      assert.deepEqual([after.grid, after.cell], [before.grid, before.cell]);
      await waitForLines(page, 1, ['Your traits are:']);
    }
  });
});

describe('the program following the terminal\'s new size', () => {
  it('lays the answer being typed out again at the new width, and goes on with it', async (test) => {
    const page = await browser.open(test, { viewport: { width: 1280, height: 800 } });
    const typed = 'abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN';
    await page.keyboard.type(typed);
    await waitForLines(page, 4, [`? ${typed}`]);
    await page.setViewport({ width: 400, height: 300 });
    await page.waitForFunction(() => window.zobrilla.terminal.cols < 80);
    const cols = await page.evaluate(() => window.zobrilla.terminal.cols);
    const wrapped = `? ${typed}`;
    await waitForLines(page, 4, [wrapped.slice(0, cols), wrapped.slice(cols)]);
    await page.keyboard.type('!');
    await waitForLines(page, 5, [`${wrapped.slice(cols)}!`]);
  });

  it('follows a new size during the closing key wait after a break, which a key then ends', async (test) => {
    const page = await browser.open(test, { viewport: { width: 1280, height: 800 } });
    await page.keyboard.type('go');
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    await waitForLines(page, 4, ['? go*Break*', 'Hit any key to return to system']);
    await page.setViewport({ width: 400, height: 300 });
    await page.waitForFunction(() => window.zobrilla.terminal.cols < 80);
    await waitForLines(page, 4, ['? go*Break*', 'Hit any key to return to system']);
    await new Promise((resolve) => setTimeout(resolve, 300));
    await page.keyboard.type('x');
    await page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
  });
});
