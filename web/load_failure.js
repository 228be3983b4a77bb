// What the page says when a part of it fails to load: what went wrong and what to do.

const serveAdvice = 'Serve the built folder with scripts/web, or with any static web server, and load the page again.';

export const loadFailures = {
  program: `The program (zobrilla.js or zobrilla.wasm) could not be loaded. ${serveAdvice}`,
  terminal: `The terminal (xterm.mjs) could not be loaded. ${serveAdvice}`,
  font: 'The PC glyph font (pc-glyphs.woff2) could not be loaded: the screen uses the browser\'s monospace ' +
    `font, in which some glyphs may be missing or wider. ${serveAdvice}`,
};

export function showLoadFailure(message) {
  const notice = document.getElementById('load-failure');
  const line = document.createElement('p');
  line.textContent = message;
  notice.append(line);
  notice.hidden = false;
}

// The value of `promise`; when it fails, the page says `message` and the failure goes on.
export async function loadedOrSaid(promise, message) {
  try {
    return await promise;
  } catch (failure) {
    showLoadFailure(message);
    throw failure;
  }
}
