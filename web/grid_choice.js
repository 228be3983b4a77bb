// The terminal's grid for the room it has: the text as large as asked and never smaller than
// 14 CSS pixels, with as many columns and lines as fit at that size, and 80 x 25 wherever
// 80 x 25 fits at the size asked, the text then growing until it fills the room.  Sizes are
// told by a glyph's width: text of 14 pixels has glyphs 14 x 1233 / 2048 pixels wide, as
// DejaVu Sans Mono, the page's font, has at 14 pixels.
//
// The cells are a whole number of device pixels wide, so that every glyph of a line falls on
// the pixel grid alike (a `|` is sharp in every column, not in one of four).  xterm.js's DOM
// renderer rounds the grid's width to whole CSS pixels, a font size to 1/64 of a pixel, and a
// glyph's width to 1/32 of a pixel (it measures 32 of them in whole pixels): the width
// chosen is one at which all three are exact (the page's font is cut so that many are, see
// web/tools/cut_font.py).  Where no width near the size asked is (a pixel ratio of 1.1, say),
// the size asked wins.

export const smallestGlyph = (14 * 1233) / 2048;
export const standardGrid = { columns: 80, lines: 25 };
const largestGlyph = 100;
const largestGrid = { columns: 1000, lines: 500 };  // the largest display the program uses

// Measures in the browser are exact to a few thousandths of a pixel.
const near = (value) => Math.abs(value - Math.round(value)) < 1e-2;

// `cell(fontSize)` gives a glyph's width and a line's height in CSS pixels at that font size.
// The glyph's width at which 80 x 25 fills `room` (CSS pixels).
export function fillingGlyph(room, cell) {
  const { width, height } = cell(100);
  return Math.min(room.width / standardGrid.columns, (room.height / standardGrid.lines) * (width / height));
}

// The glyph's width at which `lines` lines fill the height of `room`.
export function glyphForLines(room, lines, cell) {
  const { width, height } = cell(100);
  return (room.height / lines) * (width / height);
}

// The whole device pixels of a line's height at `fontSize`, as xterm.js takes it, raised to
// whole CSS pixels where that costs at most 3 device pixels, so that every line starts on the
// pixel grid too; and the line-height factor that gives it.
function lineHeightAt(fontSize, cell, ratio) {
  const glyph = Math.ceil(cell(fontSize).height * ratio);
  for (let device = glyph; device <= glyph + 3; device += 1) {
    if (near(device / ratio)) return { device, factor: device / glyph + 1e-6 };
  }
  return { device: glyph, factor: 1 };
}

// The grid that cells of `width` device pixels give in `room`: 80 x 25 when it fits, else as
// many columns and lines as fit.
function gridAt(width, room, cell, ratio, glyphPerFontSize) {
  const fontSize = Math.round((64 * width) / (ratio * glyphPerFontSize)) / 64;
  const line = lineHeightAt(fontSize, cell, ratio);
  let columns = Math.floor((room.width * ratio + 1e-6) / width);
  let lines = Math.floor((room.height * ratio + 1e-6) / line.device);
  if (columns >= standardGrid.columns && lines >= standardGrid.lines) ({ columns, lines } = standardGrid);
  columns = Math.min(largestGrid.columns, Math.max(2, columns));
  lines = Math.min(largestGrid.lines, Math.max(2, lines));
  return { fontSize, lineHeight: line.factor, columns, lines, cellWidth: width / ratio };
}

// Exact in xterm.js's measures: the font size, a glyph's width 32 times over, and the grid's
// width, which xterm.js takes as its columns' glyphs rounded to whole CSS pixels.
function crisp(grid, glyphPerFontSize) {
  const glyph = grid.fontSize * glyphPerFontSize;
  return near(64 * grid.fontSize) && near(32 * glyph) && near(grid.columns * grid.cellWidth) &&
    Math.round(grid.columns * glyph) === Math.round(grid.columns * grid.cellWidth);
}

const isStandard = (grid) => grid.columns === standardGrid.columns && grid.lines === standardGrid.lines;

// The grid for `room` (CSS pixels) with glyphs `asked` CSS pixels wide (at least the
// smallest), at the device pixel ratio `ratio`.
export function chooseGrid(room, asked, cell, ratio) {
  const glyphPerFontSize = cell(100).width / 100;
  const smallest = Math.ceil(smallestGlyph * ratio - 1e-6);
  const wanted = Math.max(smallest, Math.min(largestGlyph, asked) * ratio);
  const lowest = Math.max(smallest, Math.floor(0.9 * wanted));
  const at = (width) => gridAt(width, room, cell, ratio, glyphPerFontSize);
  const asWanted = at(Math.max(smallest, Math.floor(wanted + 1e-6)));
  // 80 x 25 at the widest exact cell not over the size asked, within a tenth of it, else at
  // the narrowest exact cell over it that still holds 80 x 25, else as asked.
  if (isStandard(asWanted)) {
    for (let width = Math.floor(wanted + 1e-6); width >= lowest; width -= 1) {
      const grid = at(width);
      if (crisp(grid, glyphPerFontSize)) return grid;
    }
    for (let width = Math.floor(wanted + 1e-6) + 1; isStandard(at(width)); width += 1) {
      if (crisp(at(width), glyphPerFontSize)) return at(width);
    }
    return asWanted;
  }
  // Else the exact cell nearest the size asked, a few columns given up for it at most.
  const widths = [];
  for (let width = lowest; width <= Math.ceil(1.25 * wanted) + 1; width += 1) widths.push(width);
  widths.sort((a, b) => Math.abs(a - wanted) - Math.abs(b - wanted));
  for (const width of widths) {
    const grid = at(width);
    for (let columns = grid.columns; columns >= Math.max(2, grid.columns - 6); columns -= 1) {
      if (crisp({ ...grid, columns }, glyphPerFontSize)) return { ...grid, columns };
    }
  }
  return asWanted;
}
