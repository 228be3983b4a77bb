// The choice of grid and text size for a room, without a browser: a font measured as the
// browser measures the page's (a glyph half the font size wide, the size taken to 1/64
// pixel, a line's height to whole pixels), at the pixel ratios of common screens and zooms.

import assert from 'node:assert/strict';
import { describe, it } from 'node:test';

import { chooseGrid, smallestGlyph } from '../../web/grid_choice.js';

function cell(fontSize) {
  const size = Math.floor(fontSize * 64) / 64;
  return { width: size / 2, height: Math.round(size * (2384 / 2466)) };
}

const rooms = [
  { name: 'an upright phone', width: 358, height: 600 },
  { name: 'a phone on its side', width: 820, height: 300 },
  { name: 'a laptop', width: 1248, height: 734 },
  { name: 'a big screen', width: 1888, height: 1010 },
  { name: 'a laptop at 400 %', width: 296, height: 99 },
];
const whole = (value) => Math.abs(value - Math.round(value)) < 0.01;

// What the grid takes of the room, as xterm.js lays it out.
function laidOut(grid, ratio) {
  const line = Math.floor(Math.ceil(cell(grid.fontSize).height * ratio) * grid.lineHeight) / ratio;
  return { width: Math.round(grid.columns * cell(grid.fontSize).width), height: grid.lines * line, line };
}

describe('the grid chosen for a room', () => {
  for (const ratio of [1, 2, 3, 1.1, 1.25, 1.5, 1.75, 2.625]) {
    for (const room of rooms) {
      for (const asked of [smallestGlyph, 15, 24]) {
        it(`fits ${room.name} at a ratio of ${ratio}, glyphs of ${asked.toFixed(2)} asked`, () => {
          const grid = chooseGrid(room, asked, cell, ratio);
          const taken = laidOut(grid, ratio);
          const shown = JSON.stringify({ grid, taken });
          assert.ok(cell(grid.fontSize).width >= smallestGlyph - 0.01, `text too small: ${shown}`);
          assert.ok(taken.width <= room.width + 0.01 || grid.columns === 2, `too wide: ${shown}`);
          assert.ok(taken.height <= room.height + 0.01 || grid.lines === 2, `too tall: ${shown}`);
          const standardFits = 80 * asked <= room.width && 25 * taken.line * (asked / cell(grid.fontSize).width) <= room.height * 0.95;
          if (standardFits) assert.deepEqual([grid.columns, grid.lines], [80, 25], shown);
          if (Number.isInteger(ratio)) {
            assert.ok(whole(grid.cellWidth * ratio) && whole(grid.columns * grid.cellWidth), `not on whole pixels: ${shown}`);
            assert.ok(Math.abs(cell(grid.fontSize).width - grid.cellWidth) < 0.001, `the glyph is not the cell: ${shown}`);
            assert.ok(whole(taken.line * ratio), `lines not on whole device pixels: ${shown}`);
          }
        });
      }
    }
  }
});
