// The browser edition's figures: what the page transfers, compressed as a web server sends
// it (gzip), and the time from the start of the page's load to the program's first prompt
// in its terminal, median of cold loads (a fresh browser context each, nothing cached).
//
//   node bench/web_figures.mjs [SITE_FOLDER] [LOADS]      (default build/web, 11 loads)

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

// One cold load: the bytes each file took on the wire (headers included) and the time to
// the first prompt.
async function coldLoad(browser, address) {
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
    await page.goto(address);
    await page.waitForFunction(() => window.firstPromptAt !== undefined, { timeout: 10000 });
    const firstPrompt = await page.evaluate(() => window.firstPromptAt);
    return { transfers, firstPrompt };
  } finally {
    await context.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => (bytes / 1024).toFixed(1);
const row = (name, value, note = '') => console.log(`${name.padEnd(50)} ${String(value).padStart(9)}  ${note}`);

const { server, address } = await serve(site);
const browser = await launchBrowser();
try {
  await coldLoad(browser, address);  // warms the browser and the server's compressed files
  const runs = [];
  for (let i = 0; i < loads; i += 1) runs.push(await coldLoad(browser, address));
  const { transfers } = runs[runs.length - 1];
  const total = [...transfers.values()].reduce((sum, bytes) => sum + bytes, 0);
  const program = (transfers.get('zobrilla.wasm') ?? 0) + (transfers.get('zobrilla.js') ?? 0);
  const times = runs.map((run) => run.firstPrompt);
  console.log(`browser edition: ${await browser.version()}, headless, served with gzip from 127.0.0.1`);
  row('web page: total transfer, compressed (KiB)', kib(total), `${transfers.size} files, headers included`);
  row('  of it the program, .wasm + .js (KiB)', kib(program));
  row('web page: load to the first prompt (ms, median)', median(times).toFixed(1),
    `${loads} cold loads, ${Math.min(...times).toFixed(1)} to ${Math.max(...times).toFixed(1)}`);
  for (const [file, bytes] of [...transfers].sort((a, b) => b[1] - a[1])) {
    console.log(`  ${file.padEnd(24)} ${kib(bytes).padStart(7)} KiB`);
  }
} finally {
  await browser.close();
  server.close();
}
