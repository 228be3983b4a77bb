// The part of the page in view: on a phone whose own keyboard is up, the visual viewport,
// which some browsers shrink without shrinking the layout (Safari on the iPhone).  The page
// sets its height and place from it, so that the terminal fits what is left in view.

export function followVisualViewport() {
  const view = window.visualViewport;
  if (!view) return;
  const root = document.documentElement.style;
  const follow = () => {
    root.setProperty('--view-height', `${view.height}px`);
    root.setProperty('--view-top', `${view.offsetTop}px`);
  };
  view.addEventListener('resize', follow);
  view.addEventListener('scroll', follow);
  follow();
}
