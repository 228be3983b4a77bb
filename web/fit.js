// The terminal keeps its 80 x 25 cells and fits the window by its font size: the largest
// whole size in pixels at which every cell is in the frame.  A whole size keeps the glyphs
// on whole pixels at every device pixel ratio, where a scaled picture would blur them.

const smallestSize = 4;
const largestSize = 200;

function room(frame) {
  const style = getComputedStyle(frame);
  return {
    width: frame.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    height: frame.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom),
  };
}

// The terminal's outer size (its own padding included) at the font size `size`.
function sizeAt(terminal, size) {
  if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
  const { width, height } = terminal.element.parentElement.getBoundingClientRect();
  return { width, height };
}

function fitsAt(terminal, size, space) {
  const { width, height } = sizeAt(terminal, size);
  return width <= space.width && height <= space.height;
}

export function fitTerminal(terminal, frame) {
  const space = room(frame);
  if (space.width <= 0 || space.height <= 0) return;
  const now = terminal.options.fontSize;
  const { width, height } = sizeAt(terminal, now);
  // The cells grow with the font size almost in proportion: a guess, then a step or two.
  let size = Math.max(smallestSize, Math.floor(now * Math.min(space.width / width, space.height / height)));
  while (size > smallestSize && !fitsAt(terminal, size, space)) size -= 1;
  while (size < largestSize && fitsAt(terminal, size + 1, space)) size += 1;
  sizeAt(terminal, size);
}

// Fits now, and again whenever the frame changes size (a resize, a rotation, the help opened).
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
  fitTerminal(terminal, frame);
}
