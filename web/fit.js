// The terminal's size follows the window, as a terminal emulator's does: the grid and its
// text size come from grid_choice.js for the room the frame leaves, and are taken again when
// the window changes size or turns, when the phone's keyboard comes up, when the browser
// zooms and when the text size is changed on the page.
//
// Browser zoom makes CSS pixels larger, and the room in them smaller: a text size taken from
// the room alone would stay as it was.  So the page keeps the zoom since it was loaded (a
// change of the pixel ratio that leaves the window's device pixels as they were) and takes
// the text size from the room as it would be unzoomed.  A move to a screen of another pixel
// ratio changes the window's device pixels too, and is no zoom.  Zoom and the page's own A+
// grow the text as long as a turn of the dialogue keeps its lines on the screen.

import { chooseGrid, fillingGlyph, glyphForLines, smallestGlyph } from './grid_choice.js';

const zoomKept = 'zobrilla.zoom';
// A turn of the dialogue and its closing prompt, and the bottom line.
const turnLines = 10;

function paddings(element) {
  const style = getComputedStyle(element);
  return {
    width: parseFloat(style.paddingLeft) + parseFloat(style.paddingRight),
    height: parseFloat(style.paddingTop) + parseFloat(style.paddingBottom),
  };
}

// The room for the cells: the frame's, less its padding and the terminal's own.
function roomForCells(frame, box) {
  const outer = paddings(frame);
  const inner = paddings(box);
  return {
    width: frame.clientWidth - outer.width - inner.width,
    height: frame.clientHeight - outer.height - inner.height,
  };
}

// A glyph's width and a line's height at a font size, measured as xterm.js measures them.
function cellMeasure(font) {
  const context = new OffscreenCanvas(1, 1).getContext('2d');
  return (size) => {
    context.font = `${size}px ${font}`;
    const metrics = context.measureText('W');
    return { width: metrics.width, height: metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent };
  };
}

// The zoom since the page was loaded; a reload at the same pixel ratio goes on with it.
class ZoomWatch {
  constructor() {
    this.view = this.#viewNow();
    this.zoom = 1;
    try {
      const kept = JSON.parse(sessionStorage.getItem(zoomKept));
      if (kept?.ratio === this.view.ratio && kept.zoom > 0) this.zoom = kept.zoom;
    } catch {
      // no zoom kept
    }
  }

  #viewNow() {
    return { ratio: devicePixelRatio, width: innerWidth, height: innerHeight };
  }

  // The zoom now, after whatever has changed since the last look.
  update() {
    const before = this.view;
    const now = this.#viewNow();
    const slack = 2 * Math.max(before.ratio, now.ratio);
    const sameDevicePixels = Math.abs(now.width * now.ratio - before.width * before.ratio) <= slack &&
      Math.abs(now.height * now.ratio - before.height * before.ratio) <= slack;
    if (now.ratio !== before.ratio && sameDevicePixels) {
      this.zoom *= now.ratio / before.ratio;
      try {
        sessionStorage.setItem(zoomKept, JSON.stringify({ ratio: now.ratio, zoom: this.zoom }));
      } catch {
        // kept for this load alone
      }
    }
    this.view = now;
    return this.zoom;
  }
}

// Chooses the grid for the frame as it stands; `textScale()` is the factor the page's own
// text size control asks for.
export function gridFitter(font, frame, box, textScale) {
  const cell = cellMeasure(font);
  const zoom = new ZoomWatch();
  return () => {
    const room = roomForCells(frame, box);
    const z = zoom.update();
    // The controls around the terminal are as many CSS pixels unzoomed.
    const unzoomed = { width: innerWidth * z - (innerWidth - room.width), height: innerHeight * z - (innerHeight - room.height) };
    const grown = Math.max(smallestGlyph, fillingGlyph(unzoomed, cell)) * textScale();
    // Zoom and A+ grow the text until a turn's lines no longer fit, and no further.
    const highest = Math.max(glyphForLines(room, turnLines, cell), fillingGlyph(room, cell));
    return chooseGrid(room, Math.max(smallestGlyph, Math.min(grown, highest)), cell, devicePixelRatio);
  };
}

// Moves the terminal by less than a pixel, so that its cells start on a whole CSS pixel: a
// whole device pixel at every whole pixel ratio, and a place the browser's layout holds exactly.
function onPixelGrid(terminal) {
  const box = terminal.element.parentElement;
  box.style.left = '0px';
  box.style.top = '0px';
  const { left, top } = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
  const off = (position) => position - Math.floor(position + 1e-4);
  box.style.left = `${-off(left)}px`;
  box.style.top = `${-off(top)}px`;
}

// Gives the terminal the grid chosen; `resized(columns, lines)` is told a new grid.
export function applyGrid(terminal, grid, resized) {
  const { options } = terminal;
  if (options.fontSize !== grid.fontSize) options.fontSize = grid.fontSize;
  if (options.lineHeight !== grid.lineHeight) options.lineHeight = grid.lineHeight;
  if (terminal.cols !== grid.columns || terminal.rows !== grid.lines) {
    terminal.resize(grid.columns, grid.lines);
    resized(grid.columns, grid.lines);
  }
  onPixelGrid(terminal);
}

// Fits again whenever the frame changes size (a resize, a rotation, a zoom, the phone's
// keyboard) or the pixel ratio changes, and when `refit` is called.
export function keepFitted(terminal, frame, choose, resized) {
  let pending = false;
  const fit = () => {
    pending = false;
    applyGrid(terminal, choose(), resized);
  };
  const refit = () => {
    if (!pending) {
      pending = true;
      requestAnimationFrame(fit);
    }
  };
  new ResizeObserver(refit).observe(frame);
  const watchRatio = () => {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
      refit();
      watchRatio();
    }, { once: true });
  };
  watchRatio();
  return refit;
}
