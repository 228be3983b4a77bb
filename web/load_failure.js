// What the page says when a part of it fails to load: the file that did not come and what
// to do.  Where the program cannot run, the terminal and the controls, which could do
// nothing, go away with it.

const serveAdvice = 'Serve the built folder with scripts/web, or with any static web server, and load the page again.';

export const loadFailures = {
  programScript: `The program's script (zobrilla.js) could not be loaded. ${serveAdvice}`,
  programModule: `The program's WebAssembly module (zobrilla.wasm) could not be loaded. ${serveAdvice}`,
  terminal: `The terminal (xterm.mjs) could not be loaded. ${serveAdvice}`,
  font: 'The PC glyph font (pc-glyphs.woff2) could not be loaded: the screen uses the browser\'s monospace ' +
    `font, in which some glyphs may be missing or wider. ${serveAdvice}`,
};

// `fatal`: the program cannot run.
export function showLoadFailure(message, { fatal = false } = {}) {
  const notice = document.getElementById('load-failure');
  const line = document.createElement('p');
  line.textContent = message;
  notice.append(line);
  notice.hidden = false;
  if (fatal) document.querySelector('main').classList.add('failed');
}

// The value of `promise`; when it fails, the page says `message`, the program cannot run,
// and the failure goes on.
export async function loadedOrSaid(promise, message) {
  try {
    return await promise;
  } catch (failure) {
    showLoadFailure(message, { fatal: true });
    throw failure;
  }
}
