// The page's load: what it says when a part of it fails to come, and what it costs on the
// wire from the site's server.

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { request } from 'node:http';
import { join } from 'node:path';
import { describe, it } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { answer, site, useBrowser, waitForLines } from './harness.mjs';

const browser = useBrowser();
const serveAdvice = 'Serve the built folder with scripts/web, or with any static web server';

function failureNotice(page) {
  return page.waitForSelector('#load-failure:not([hidden])', { visible: true, timeout: 5000 })
    .then((notice) => notice.evaluate((element) => element.textContent));
}

// The body and headers of one file from the server, asking for `acceptEncoding`.
function fetchFile(address, file, acceptEncoding) {
  return new Promise((resolve, reject) => {
    request(new URL(file, address), { headers: { 'Accept-Encoding': acceptEncoding } }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

// The bytes each file of a cold load took on the wire, headers included.
async function bytesOnTheWire(address) {
  const context = await browser.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const wire = await page.createCDPSession();
    await wire.send('Network.enable');
    await wire.send('Network.setCacheDisabled', { cacheDisabled: true });
    const transfers = [];
    wire.on('Network.loadingFinished', ({ encodedDataLength }) => transfers.push(encodedDataLength));
    await page.goto(address);
    await waitForLines(page, 4, ['?']);
    return transfers.reduce((sum, bytes) => sum + bytes, 0);
  } finally {
    await context.close();
  }
}

describe('the load of the page', () => {
  const failureTable = [
    { name: 'the WebAssembly module', blocked: ['zobrilla.wasm'], says: 'The program\'s WebAssembly module (zobrilla.wasm) could not be loaded' },
    { name: 'the program\'s script', blocked: ['zobrilla.js'], says: 'The program\'s script (zobrilla.js) could not be loaded' },
    { name: 'the terminal', blocked: ['xterm.mjs'], says: 'The terminal (xterm.mjs) could not be loaded' },
  ];
  for (const { name, blocked, says } of failureTable) {
    it(`says so when ${name} fails to load, and what to do`, async (test) => {
      const page = await browser.open(test, { blocked });
      const notice = await failureNotice(page);
      assert.ok(notice.includes(says) && notice.includes(serveAdvice), notice);
      assert.equal(notice.split(says).length, 2, `said once: ${notice}`);
      // Nothing is left that could do anything: no terminal, no controls.
      await page.waitForFunction(() => ['frame', 'controls', 'key-bar'].every((id) => document.getElementById(id).offsetParent === null));
    });
  }

  it('says so when the font fails to load, and runs in a monospace font', async (test) => {
    const page = await browser.open(test, { blocked: ['pc-glyphs.woff2'] });
    const notice = await failureNotice(page);
    assert.ok(notice.includes('The PC glyph font (pc-glyphs.woff2) could not be loaded'), notice);
    await waitForLines(page, 4, ['?']);
    await page.focus('.xterm-helper-textarea');
    await answer(page, 'go');
    await waitForLines(page, 1, ['Your traits are:']);
  });

  it('says so when the page is opened from a file, and what to do', async (test) => {
    const page = await browser.browser.newPage();
    test.after(() => page.close());
    await page.goto(`file://${join(site, 'index.html')}`);
    const notice = await failureNotice(page);
    assert.ok(notice.includes('opened from a file') && notice.includes('scripts/web'), notice);
    assert.equal(await page.$eval('#frame', (frame) => frame.offsetParent), null);
  });

  const encodingTable = [
    { accept: 'gzip, deflate, br', encoding: 'br', decode: brotliDecompressSync },
    { accept: 'gzip', encoding: 'gzip', decode: gunzipSync },
    { accept: '', encoding: undefined, decode: (body) => body },
  ];
  for (const { accept, encoding, decode } of encodingTable) {
    it(`serves the site's files ${encoding ?? 'uncompressed'} to a browser that accepts "${accept}"`, async () => {
      for (const file of ['index.html', 'xterm.mjs', 'zobrilla.wasm', 'zobrilla.js', 'main.js']) {
        const { headers, body } = await fetchFile(browser.address, file, accept);
        assert.equal(headers['content-encoding'], encoding, file);
        assert.equal(headers.vary, 'Accept-Encoding', file);
        assert.ok(decode(body).equals(await readFile(join(site, file))), `${file} is not the built file`);
      }
    });
  }

  it('takes at most 140,000 bytes on the wire for a cold load to the first prompt', async () => {
    const total = await bytesOnTheWire(browser.address);
    assert.ok(total <= 140000, `${total} bytes`);
  });
});
