// The part of the page in view: on a phone whose own keyboard is up, the visual viewport,
// which some browsers shrink without shrinking the layout (Safari on the iPhone).  The page
// takes its height from it, so that the terminal fits what is left in view.  A pinch zoom
// shrinks the visual viewport too, and is no reason to shrink the terminal: the page keeps
// its height then.

export function followVisualViewport() {
  const view = window.visualViewport;
  if (!view) return;
  const follow = () => {
    if (Math.abs(view.scale - 1) < 0.01) document.documentElement.style.setProperty('--view-height', `${view.height}px`);
  };
  view.addEventListener('resize', follow);
  follow();
}
