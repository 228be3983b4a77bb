// The terminal keeps its 80 x 25 cells and fits the window by its font size: the largest
// whole size in pixels at which every cell is in the frame.  A whole size keeps the glyphs
// on whole pixels at every device pixel ratio, where a scaled picture would blur them.
//
// The cells are sized by the glyphs: a sample of the font in a hidden element is measured
// at each size tried, which is quick, and the terminal itself is given the one size found
// (each change of its font size measures and draws it anew, which is not).

const columns = 80;
const lines = 25;
const smallestSize = 4;
const largestSize = 200;
const sample = 'W'.repeat(32);

function contentBox(element) {
  const style = getComputedStyle(element);
  return {
    width: element.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    height: element.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom),
  };
}

// The room for the cells: the frame's, less the terminal's own padding.
function roomForCells(frame, box) {
  const room = contentBox(frame);
  const style = getComputedStyle(box);
  return {
    width: room.width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    height: room.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom),
  };
}

function makeProbe(font, box) {
  const probe = document.createElement('span');
  probe.textContent = sample;
  probe.setAttribute('aria-hidden', 'true');
  Object.assign(probe.style, { position: 'absolute', visibility: 'hidden', whiteSpace: 'pre', lineHeight: 'normal', fontFamily: font });
  box.append(probe);
  return (size) => {
    probe.style.fontSize = `${size}px`;
    const { width, height } = probe.getBoundingClientRect();
    return { width: (width / sample.length) * columns, height: Math.ceil(height) * lines };
  };
}

function largestFitting(cellsAt, room) {
  const fits = (size) => {
    const { width, height } = cellsAt(size);
    return width <= room.width && height <= room.height;
  };
  const reference = cellsAt(100);
  let size = Math.floor(100 * Math.min(room.width / reference.width, room.height / reference.height));
  size = Math.min(largestSize, Math.max(smallestSize, size));
  while (size > smallestSize && !fits(size)) size -= 1;
  while (size < largestSize && fits(size + 1)) size += 1;
  return size;
}

// The terminal's font size for the frame as it is now; `box` is the element the terminal is
// opened in.
export function fittingFontSize(font, frame, box) {
  const cellsAt = makeProbe(font, box);
  try {
    return largestFitting(cellsAt, roomForCells(frame, box));
  } finally {
    box.lastChild.remove();
  }
}

// The terminal drawn overflows the frame: the sample measured otherwise than the terminal
// does.  One size less, until it fits.
function overflows(terminal, frame) {
  const room = contentBox(frame);
  const { width, height } = terminal.element.parentElement.getBoundingClientRect();
  return width > room.width || height > room.height;
}

export function fitTerminal(terminal, frame) {
  const box = terminal.element.parentElement;
  const size = fittingFontSize(terminal.options.fontFamily, frame, box);
  if (size !== terminal.options.fontSize) terminal.options.fontSize = size;
  while (terminal.options.fontSize > smallestSize && overflows(terminal, frame)) terminal.options.fontSize -= 1;
}

// Fits again whenever the frame changes size (a resize, a rotation, the help opened).
export function keepFitted(terminal, frame) {
  let pending = false;
  const fit = () => {
    pending = false;
    fitTerminal(terminal, frame);
  };
  new ResizeObserver(() => {
    if (!pending) {
      pending = true;
      requestAnimationFrame(fit);
    }
  }).observe(frame);
}
