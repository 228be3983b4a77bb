// Pictures of the page on a phone and on a big screen: the clock fixed at 12:00:00.00 so
// that the same traits show every time, go typed, and exit typed at the closing prompt but
// not yet entered.
//
//   node web/tools/screenshot.mjs SITE_FOLDER OUTPUT_FOLDER

import { join } from 'node:path';

import { launchBrowser, openPage, waitForScreen } from './browser.mjs';
import { serve } from './serve.mjs';

const pictures = [
  { file: 'web-phone.png', viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  { file: 'web-big-screen.png', viewport: { width: 1920, height: 1080 } },
];

const [site, folder] = process.argv.slice(2);
const { server, address } = await serve(site);
const browser = await launchBrowser();
try {
  for (const { file, viewport } of pictures) {
    const page = await openPage(browser, address, { clock: '12:00:00.00', viewport });
    await page.keyboard.type('go');
    await page.keyboard.press('Enter');
    // The closing prompt's line depends on the width: a narrow screen wraps the line above it.
    await waitForScreen(page, (lines) => lines[0] === 'Your traits are:' && lines.includes('?'));
    await page.keyboard.type('exit');
    await waitForScreen(page, (lines) => lines.includes('? exit'));
    const output = join(folder, file);
    await page.screenshot({ path: output });
    console.log(`Wrote ${output}`);
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
}
