// The page's switches (the bell's sound, screen reader mode), remembered between visits.
// Where the browser refuses storage (a private window, say) a switch keeps its default
// and is switched for the page alone.

export function rememberedSwitch(name, byDefault) {
  try {
    const kept = localStorage.getItem(name);
    return kept === null ? byDefault : kept === 'on';
  } catch {
    return byDefault;
  }
}

export function rememberSwitch(name, on) {
  try {
    localStorage.setItem(name, on ? 'on' : 'off');
  } catch {
    // not remembered
  }
}
