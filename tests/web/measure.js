// Measures each page of a folder made by scripts/web in chromium: its weight (wasm, JavaScript,
// and what a first visit moves: the page, its scripts, the wasm and the fonts it fetched), the time from the
// start of loading to the finished picture (or to waiting for a line of standard input or for the
// user), and the pictures a second the page got while main ran. A program still running after a
// while (one that never returns) is stopped: how long the page took to answer Stop is printed.
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { serve, startBrowser } from './browser.js';

const folder = process.argv[2];
const STILL_RUNNING_MS = 10000;
const bytes = (file) => statSync(join(folder, file)).size;
const kib = (n) => Math.round(n / 1024);
const programs = readdirSync(folder).filter((f) => f.endsWith('.wasm')).map((f) => f.slice(0, -5));
const fonts = readdirSync(join(folder, 'fonts')).reduce((sum, f) => sum + bytes(join('fonts', f)), 0);

const server = await serve(folder);
const chromium = await startBrowser();
const pad = (value, width) => String(value).padStart(width);
try {
  console.log(`fonts (shared by every page): ${kib(fonts)} KiB`);
  console.log('program        wasm KiB   js KiB   first visit KiB   load to picture (ms)   ' +
              'pictures/s while main ran');
  for (const name of programs.sort()) {
    const tab = await chromium.browser.newPage();
    let moved = 0; // the bytes of every file the visit fetched, the worker's included
    tab.on('response', (r) => {
      if (r.request().method() === 'GET') moved += Number(r.headers()['content-length'] || 0);
    });
    await tab.goto(`${server.url}${name}.html`);
    const settled = await tab.waitForFunction(
      () => Module.vuroPage.pictureAt || Module.vuroPage.ended || Module.vuroPage.waitingForLine ||
            Module.vuroPage.idleAt,
      { timeout: STILL_RUNNING_MS }).then(() => true, () => false);
    let time, rate = '';
    if (settled) {
      const page = await tab.evaluate(() => ({
        ...Module.vuroPage,
        navigation: performance.getEntriesByType('navigation')[0].startTime,
        now: performance.now(),
      }));
      time = Math.round((page.pictureAt || page.idleAt || page.now) - page.navigation);
      // Only a run that animates for a while says something about its rate.
      if (page.framesAtReturn > 1 && page.returnedAt - page.firstFrameAt >= 500) {
        rate = Math.round(page.framesAtReturn * 1000 / (page.returnedAt - page.firstFrameAt));
      }
    } else {
      // The page's own thread answers at once however the program computes.
      const asked = Date.now();
      await tab.click('#stop');
      await tab.waitForFunction(() => Module.vuroPage.stopped);
      time = `still running; Stop answered in ${Date.now() - asked} ms`;
    }
    await tab.close();
    const visit = moved;
    console.log(`${name.padEnd(14)} ${pad(kib(bytes(`${name}.wasm`)), 8)} ` +
                `${pad(kib(bytes(`${name}.js`)), 8)}   ${pad(kib(visit), 15)}   ${pad(time, 20)}   ` +
                `${pad(rate, 8)}`);
  }
} finally {
  await chromium.stop();
  server.stop();
}
