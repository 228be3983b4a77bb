// A picture of the page: the clock fixed at 12:00:00.00 so that the same traits show every
// time, go typed, and exit typed at the closing prompt but not yet entered.
//
//   node web/tools/screenshot.mjs SITE_FOLDER OUTPUT.png

import { launchBrowser, openPage, waitForScreen } from './browser.mjs';
import { serve } from './serve.mjs';

const [site, output] = process.argv.slice(2);
const { server, address } = await serve(site);
const browser = await launchBrowser();
try {
  const page = await openPage(browser, address, { clock: '12:00:00.00' });
  await page.setViewport({ width: 940, height: 620 });
  await page.keyboard.type('go');
  await page.keyboard.press('Enter');
  await waitForScreen(page, (lines) => lines[8] === '?');
  await page.keyboard.type('exit');
  await waitForScreen(page, (lines) => lines[8] === '? exit');
  await page.screenshot({ path: output });
  console.log(`Wrote ${output}`);
} finally {
  await browser.close();
  server.close();
}
