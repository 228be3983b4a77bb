// The browser edition's figures: what the page transfers, compressed as the site's server
// sends it (the build's brotli files), and the time from the start of the page's load to
// the program's first prompt in its terminal, median of cold loads (a fresh browser context
// each, nothing cached), with xterm.js's screen reader mode off (the page's default) and on.
//
//   node bench/web_figures.mjs [SITE_FOLDER] [LOADS]      (default build/web, 11 loads)

import { stat } from 'node:fs/promises';
import { join } from 'node:path';

import { launchBrowser } from '../web/tools/browser.mjs';
import { serve } from '../web/tools/serve.mjs';

const [site = 'build/web', loadsArgument = '11'] = process.argv.slice(2);
const loads = Number(loadsArgument);

// Notes, from the page's first script on, the moment the terminal's buffer first holds the
// first prompt ("? " on line 4), in milliseconds since the load began.
function watchForFirstPrompt() {
  let shown;
  Object.defineProperty(window, 'zobrilla', {
    configurable: true,
    get: () => shown,
    set: (value) => {
      shown = value;
      const watch = value.terminal.onWriteParsed(() => {
        const line = value.terminal.buffer.active.getLine(3)?.translateToString(false) ?? '';
        if (!line.startsWith('? ')) return;
        window.firstPromptAt = performance.now();
        watch.dispose();
      });
    },
  });
}

function switchScreenReaderOn() {
  localStorage.setItem('zobrilla.screen-reader', 'on');
}

// One cold load: the bytes each file took on the wire (headers included) and the time to
// the first prompt.
async function coldLoad(browser, address, { screenReader = false } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const wire = await page.createCDPSession();
    await wire.send('Network.enable');
    await wire.send('Network.setCacheDisabled', { cacheDisabled: true });
    const files = new Map();
    const transfers = new Map();
    wire.on('Network.requestWillBeSent', ({ requestId, request }) => {
      files.set(requestId, new URL(request.url).pathname.slice(1) || 'index.html');
    });
    wire.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
      transfers.set(files.get(requestId), encodedDataLength);
    });
    await page.evaluateOnNewDocument(watchForFirstPrompt);
    if (screenReader) await page.evaluateOnNewDocument(switchScreenReaderOn);
    await page.goto(address);
    await page.waitForFunction(() => window.firstPromptAt !== undefined, { timeout: 10000 });
    const firstPrompt = await page.evaluate(() => window.firstPromptAt);
    return { transfers, firstPrompt };
  } finally {
    await context.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const row = (name, value, note = '') => console.log(`${name.padEnd(50)} ${String(value).padStart(9)}  ${note}`);

const timesOf = (runs) => {
  const times = runs.map((run) => run.firstPrompt);
  return [median(times).toFixed(1), `${loads} cold loads, ${Math.min(...times).toFixed(1)} to ${Math.max(...times).toFixed(1)}`];
};

const { server, address } = await serve(site);
const browser = await launchBrowser();
try {
  await coldLoad(browser, address);  // warms the browser and the server's files
  // The two kinds of load take turns, so that a busy moment of the machine falls on both.
  const runs = [];
  const readerRuns = [];
  for (let i = 0; i < loads; i += 1) {
    runs.push(await coldLoad(browser, address));
    readerRuns.push(await coldLoad(browser, address, { screenReader: true }));
  }
  const { transfers } = runs[runs.length - 1];
  const total = [...transfers.values()].reduce((sum, bytes) => sum + bytes, 0);
  const program = (transfers.get('zobrilla.wasm') ?? 0) + (transfers.get('zobrilla.js') ?? 0);
  const { size: moduleSize } = await stat(join(site, 'zobrilla.wasm'));
  const { size: glueSize } = await stat(join(site, 'zobrilla.js'));
  console.log(`browser edition: ${await browser.version()}, headless, served by web/tools/serve.mjs from 127.0.0.1`);
  row('web page: total transfer, compressed (bytes)', total, `${transfers.size} files, headers included`);
  row('  of it the program, .wasm + .js (bytes)', program);
  row('  the module, zobrilla.wasm, uncompressed (bytes)', moduleSize, `zobrilla.js ${glueSize}`);
  row('web page: load to the first prompt (ms, median)', ...timesOf(runs));
  row('  with screen reader mode on (ms, median)', ...timesOf(readerRuns));
  for (const [file, bytes] of [...transfers].sort((a, b) => b[1] - a[1])) {
    console.log(`  ${file.padEnd(24)} ${String(bytes).padStart(7)} bytes`);
  }
} finally {
  await browser.close();
  server.close();
}
