// Headless Chromium from the distribution, driven through puppeteer-core (which never
// downloads a browser of its own), and the page of the browser edition in it.

import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

// ZOBRILLA_CHROMIUM, else the chromium on PATH, else Debian's.
function chromiumPath() {
  if (process.env.ZOBRILLA_CHROMIUM) return process.env.ZOBRILLA_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim() || '/usr/bin/chromium';
  } catch {
    return '/usr/bin/chromium';
  }
}

// On a machine whose network is closed, Chromium's own connections (updates, sync, field
// trials) would only fail; it runs without them.  The sandbox refuses to start as root.
const quietFlags = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

export function launchBrowser() {
  const asRoot = process.getuid?.() === 0;
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: asRoot ? [...quietFlags, '--no-sandbox'] : quietFlags,
  });
}

// A clock for the page that reads `time` ("HH:MM:SS.hh") as its local time of day at
// every `new Date()`, standing still; the rest of Date goes on as it is.  The page's time
// zone is one far from UTC, so that only the local time of day gives the right figures.
const clockZone = { name: 'Asia/Tokyo', hoursAheadOfUtc: 9 };

function instantOf(time) {
  const [hours, minutes, seconds, hundredths] = time.split(/[:.]/).map(Number);
  return Date.UTC(2024, 5, 1, hours - clockZone.hoursAheadOfUtc, minutes, seconds, hundredths * 10);
}

async function fixClock(page, time) {
  await page.emulateTimezone(clockZone.name);
  await page.evaluateOnNewDocument((instant) => {
    const RealDate = Date;
    globalThis.fixedClockInstant = instant;
    globalThis.Date = class extends RealDate {
      constructor(...values) {
        if (values.length === 0) super(globalThis.fixedClockInstant);
        else super(...values);
      }
    };
  }, instantOf(time));
}

// Moves the fixed clock of a page opened with one.
export function setClock(page, time) {
  return page.evaluate((instant) => { globalThis.fixedClockInstant = instant; }, instantOf(time));
}

// Answers the requests for the files named in `blocked` with "404 Not found", as a
// server that lacks them would.
async function blockFiles(page, blocked) {
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const file = new URL(request.url()).pathname.split('/').pop();
    if (blocked.includes(file)) request.respond({ status: 404, contentType: 'text/plain', body: 'Not found\n' });
    else request.continue();
  });
}

// A new page at `address`, its clock fixed at `clock` when given, in the viewport
// `viewport` when given (puppeteer's: width, height, deviceScaleFactor, isMobile,
// hasTouch), once the program shows its first prompt, with the keyboard on the terminal.
// With `blocked` files (see blockFiles) it waits for nothing.
export async function openPage(browser, address, { clock, viewport, blocked } = {}) {
  const page = await browser.newPage();
  if (clock) await fixClock(page, clock);
  if (viewport) await page.setViewport(viewport);
  if (blocked) await blockFiles(page, blocked);
  await page.goto(address);
  if (blocked) return page;
  await waitForScreen(page, (lines) => lines.some((line) => line.startsWith('?')));
  await page.focus('.xterm-helper-textarea');
  return page;
}

// The 25 lines of the terminal's buffer (none before the page has opened it), with or
// without their trailing blanks, and the cursor's place counted from 1.
function readScreen(page, keepTrailingBlanks) {
  return page.evaluate((keep) => {
    const terminal = window.zobrilla?.terminal;
    if (!terminal) return { lines: [], cursor: null };
    const buffer = terminal.buffer.active;
    const lines = Array.from({ length: terminal.rows }, (_, row) => {
      const line = buffer.getLine(buffer.viewportY + row).translateToString(false);
      return keep ? line : line.replace(/ +$/, '');
    });
    return { lines, cursor: { line: buffer.cursorY + 1, column: buffer.cursorX + 1 } };
  }, keepTrailingBlanks);
}

export async function screenLines(page) {
  return (await readScreen(page, true)).lines;
}

export function showScreen(lines) {
  return lines.map((line, row) => `${String(row + 1).padStart(2)}|${line}`).join('\n');
}

// Waits until `predicate` holds for the screen's lines (trailing blanks removed) and the
// cursor, and gives them; on a time-out the error shows the screen as it stands.
export async function waitForScreen(page, predicate, timeout = 5000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const { lines, cursor } = await readScreen(page, false);
    if (cursor && predicate(lines, cursor)) return { lines, cursor };
    if (Date.now() > deadline) {
      throw new Error(`the screen did not come as awaited; it shows (cursor ${JSON.stringify(cursor)}):\n${showScreen(lines)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}
