// The page's settings (the bell's sound, screen reader mode, the text size), remembered
// between visits.  Where the browser refuses storage (a private window, say) a setting keeps
// its default and is changed for the page alone.

export function rememberedSetting(name, byDefault) {
  try {
    return localStorage.getItem(name) ?? byDefault;
  } catch {
    return byDefault;
  }
}

export function rememberSetting(name, value) {
  try {
    localStorage.setItem(name, value);
  } catch {
    // not remembered
  }
}

export function rememberedSwitch(name, byDefault) {
  return rememberedSetting(name, byDefault ? 'on' : 'off') === 'on';
}

export function rememberSwitch(name, on) {
  rememberSetting(name, on ? 'on' : 'off');
}
