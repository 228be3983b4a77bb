// The browser edition's figures: what the page transfers, compressed as the site's server
// sends it (the build's brotli files), the time from the start of the page's load to the
// program's first prompt in its terminal, median of cold loads (a fresh browser context
// each, nothing cached), with xterm.js's screen reader mode off (the page's default) and on,
// and the terminal's grid and text size at a range of window sizes and zooms.
//
// With --readme FILE it also writes the figures, with the day they were measured, into that
// README between its marks `<!-- web figures -->` and `<!-- end of web figures -->`.
//
//   node bench/web_figures.mjs [SITE_FOLDER] [LOADS] [--readme FILE]   (build/web, 11 loads)

import { readFile, stat, writeFile } from 'node:fs/promises';
import { cpus } from 'node:os';
import { join } from 'node:path';

import { launchBrowser, openPage } from '../web/tools/browser.mjs';
import { serve } from '../web/tools/serve.mjs';

const readmeAt = process.argv.indexOf('--readme');
const readme = readmeAt >= 0 ? process.argv[readmeAt + 1] : null;
const positional = process.argv.slice(2).filter((_, index) => readmeAt < 0 || (index !== readmeAt - 2 && index !== readmeAt - 1));
const [site = 'build/web', loadsArgument = '11'] = positional;
const loads = Number(loadsArgument);

// The windows the text sizes are given for: CSS pixels, and the pixel ratio (a zoom of a
// window of 1 device pixel per CSS pixel is its size divided and its ratio multiplied).
const windows = [
  { name: 'a phone, upright', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'a small phone', width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: 'a phone on its side', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  { name: 'a small window', width: 400, height: 300, deviceScaleFactor: 1 },
  { name: 'a window', width: 800, height: 600, deviceScaleFactor: 1 },
  { name: 'a laptop', width: 1280, height: 800, deviceScaleFactor: 1 },
  { name: 'a big screen', width: 1920, height: 1080, deviceScaleFactor: 1 },
];
const zooms = [1, 2, 4];
// DejaVu Sans Mono's glyph is 1233 / 2048 of its size wide.
const textSizeOf = (glyphWidth) => (glyphWidth * 2048) / 1233;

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

// The terminal's grid and its glyphs' width in CSS and device pixels, as the page chose them.
function gridShown() {
  const { terminal } = window.zobrilla;
  const width = document.querySelector('.xterm-screen').getBoundingClientRect().width / terminal.cols;
  return { columns: terminal.cols, lines: terminal.rows, glyph: width, device: width * devicePixelRatio };
}

// The grid at each window; the zooms of the laptop's window zoomed on the page, as a
// browser zooms (the same device pixels, the ratio multiplied).
async function textSizes(browser, address) {
  const sizes = [];
  for (const { name, ...viewport } of windows) {
    const page = await openPage(browser, address, { viewport });
    sizes.push({ name: `${name}, ${viewport.width} x ${viewport.height} at ${viewport.deviceScaleFactor}`, ...await page.evaluate(gridShown) });
    if (viewport.width === 1280) {
      for (const zoom of zooms.slice(1)) {
        await page.setViewport({ width: 1280 / zoom, height: 800 / zoom, deviceScaleFactor: zoom });
        await page.waitForFunction((ratio) => devicePixelRatio === ratio, {}, zoom);
        await new Promise((resolve) => setTimeout(resolve, 200));
        sizes.push({ name: `the laptop at ${zoom * 100} % zoom`, ...await page.evaluate(gridShown) });
      }
    }
    await page.close();
  }
  return sizes;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const row = (name, value, note = '') => console.log(`${name.padEnd(50)} ${String(value).padStart(9)}  ${note}`);

const timesOf = (runs) => {
  const times = runs.map((run) => run.firstPrompt);
  return [median(times).toFixed(1), `${loads} cold loads, ${Math.min(...times).toFixed(1)} to ${Math.max(...times).toFixed(1)}`];
};

const grouped = (value) => Math.round(value).toLocaleString('en-GB');
const medianMs = (runs) => `${median(runs.map((run) => run.firstPrompt)).toFixed(1)} ms`;

// The figures as the README gives them, between its marks.
async function writeReadme(file, figures) {
  const day = new Date().toLocaleDateString('en-GB', { day: 'numeric', month: 'long', year: 'numeric', timeZone: 'UTC' });
  const block = [
    '<!-- web figures -->',
    `The browser edition (\`bench/web_figures.mjs\`, which \`bench/run\` calls through \`scripts/web figures\`, which`,
    `writes them here; measured on ${day} on a ${cpus().length}-core machine shared with other builds: headless`,
    `${figures.browserVersion.replace('/', ' ')}, the page served by \`web/tools/serve.mjs\` from 127.0.0.1 with the build's brotli`,
    `files, ${loads} cold loads, nothing cached):`,
    '',
    '| `scripts/web figures` | figure |',
    '|---|---|',
    `| web page: total transfer, compressed (${figures.files} files, headers included) | ${grouped(figures.total)} bytes, of which \`xterm.mjs\` ${grouped(figures.xterm)} |`,
    `| of it the program, \`zobrilla.wasm\` + \`zobrilla.js\` | ${grouped(figures.program)} bytes |`,
    `| the module, \`zobrilla.wasm\`, uncompressed | ${grouped(figures.moduleSize)} bytes (\`zobrilla.js\` ${grouped(figures.glueSize)}) |`,
    `| web page: load to the first prompt (median) | ${medianMs(figures.runs)} |`,
    `| the same with screen reader mode on (median) | ${medianMs(figures.readerRuns)} |`,
    '',
    'The terminal at each window (CSS pixels wide and high, at a device pixel ratio), and at the zoom of a window:',
    '',
    '| window | grid | text size | glyph width (CSS px / device px) |',
    '|---|---|---|---|',
    ...figures.sizes.map((size) => `| ${size.name} | ${size.columns} x ${size.lines} | ${textSizeOf(size.glyph).toFixed(1)} px | ` +
      `${size.glyph.toFixed(2)} / ${size.device.toFixed(2)} |`),
    '<!-- end of web figures -->',
  ].join('\n');
  const text = await readFile(file, 'utf8');
  const marks = /<!-- web figures -->[\s\S]*?<!-- end of web figures -->/;
  if (!marks.test(text)) throw new Error(`${file} has no marks for the web figures`);
  await writeFile(file, text.replace(marks, block));
}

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
  const sizes = await textSizes(browser, address);
  console.log('the terminal at each window: grid, text size (CSS px), glyph width (CSS px, device px)');
  for (const size of sizes) {
    console.log(`  ${size.name.padEnd(44)} ${`${size.columns} x ${size.lines}`.padStart(8)}` +
      `  ${textSizeOf(size.glyph).toFixed(1).padStart(5)}  ${size.glyph.toFixed(2).padStart(6)}  ${size.device.toFixed(2).padStart(6)}`);
  }
  if (readme) {
    await writeReadme(readme, {
      browserVersion: await browser.version(), files: transfers.size, total, xterm: transfers.get('xterm.mjs') ?? 0,
      program, moduleSize, glueSize, runs, readerRuns, sizes,
    });
    console.log(`Wrote the figures into ${readme}`);
  }
} finally {
  await browser.close();
  server.close();
}

