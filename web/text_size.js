// The page's own text size control, A− and A+, for those who cannot use the browser's zoom:
// each step makes the text about 15 % smaller or larger, down to the smallest size the page
// shows.  The page remembers the step.

import { rememberSetting, rememberedSetting } from './switches.js';

const remembered = 'zobrilla.text-size';
const step = 1.15;
const fewest = -4;
const most = 8;

export function setUpTextSize(smaller, larger, changed) {
  let steps = Number.parseInt(rememberedSetting(remembered, '0'), 10);
  if (!Number.isInteger(steps) || steps < fewest || steps > most) steps = 0;
  const show = () => {
    smaller.disabled = steps <= fewest;
    larger.disabled = steps >= most;
  };
  const move = (by) => {
    steps = Math.min(most, Math.max(fewest, steps + by));
    rememberSetting(remembered, String(steps));
    show();
    changed();
  };
  smaller.addEventListener('click', () => move(-1));
  larger.addEventListener('click', () => move(1));
  show();
  return () => step ** steps;
}
