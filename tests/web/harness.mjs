// The browser tests' frame: one server for the built site (build/web/, made by
// `scripts/web build`) and one headless Chromium for each test file, a fresh page for each
// test, the keys as a table names them, and waits on what the screen shows.

import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchBrowser, openPage, waitForScreen } from '../../web/tools/browser.mjs';
import { serve } from '../../web/tools/serve.mjs';

export { setClock } from '../../web/tools/browser.mjs';

export const site = fileURLToPath(new URL('../../build/web/', import.meta.url));

// Starts the server and the browser before the file's tests; `open` gives a new page at the
// program's first prompt (openPage's options), closed after the test.
export function useBrowser() {
  let server;
  let address;
  let browser;
  before(async () => {
    ({ server, address } = await serve(site));
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
  return {
    get address() {
      return address;
    },
    get browser() {
      return browser;
    },
    async open(test, options) {
      const page = await openPage(browser, address, options);
      test.after(() => page.close());
      return page;
    },
  };
}

export const Enter = { key: 'Enter' };
export const Left = { key: 'ArrowLeft' };
export const Right = { key: 'ArrowRight' };
export const Up = { key: 'ArrowUp' };
export const Home = { key: 'Home' };
export const End = { key: 'End' };
export const Ins = { key: 'Insert' };
export const Backspace = { key: 'Backspace' };
export const Del = { key: 'Delete' };
export const Esc = { key: 'Escape' };
export const Tab = { key: 'Tab' };
export const ctrl = (letter) => ({ key: letter, ctrl: true });

// Presses the keys in turn: a string is typed character by character.
export async function press(page, ...keys) {
  for (const key of keys) {
    if (typeof key === 'string') {
      await page.keyboard.type(key);
    } else if (key.ctrl) {
      await page.keyboard.down('Control');
      await page.keyboard.press(key.key);
      await page.keyboard.up('Control');
    } else {
      await page.keyboard.press(key.key);
    }
  }
}

export function answer(page, text) {
  return press(page, text, Enter);
}

// Waits until the screen's lines from `first` on (counted from 1, trailing blanks removed)
// are `expected`, and the cursor stands at `cursor` when that is given.
export function waitForLines(page, first, expected, cursor) {
  return waitForScreen(page, (lines, at) =>
    expected.every((text, index) => lines[first - 1 + index] === text) &&
    (!cursor || (at.line === cursor.line && at.column === cursor.column)));
}

// The notice under the terminal that the run has ended, with its offer of a new run.
export function waitForEndNotice(page) {
  return page.waitForSelector('#ended:not([hidden]) #again', { visible: true, timeout: 5000 });
}

export const traitWords = [
  'cheerful', 'enthusiastic', 'work-a-holic', 'stubborn', 'friendly', 'lazy', 'caring', 'apathetic',
  'stuck-up', 'trendy', 'artsy', 'depressed', 'poetic', 'hyperactive', 'aggressive', 'intelligent',
  'smart-aleck', 'oversensitive', 'cynical', 'timid',
];
