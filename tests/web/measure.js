// Measures each page of a folder made by scripts/web in chromium: its weight (wasm and the packed
// wasm that the page fetches, JavaScript, and what a first visit moves: the page, its scripts, the
// code and the font pieces it fetched), the time from the start of loading to the finished picture
// (or to waiting for a line of standard input or for the user), on a first visit and on visits
// again with what the first one cached, and the pictures a second the page got while main ran. A program still running after a
// while (one that never returns) is stopped: how long the page took to answer Stop is printed.
import { existsSync, readdirSync, statSync } from 'node:fs';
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
const REPEATS = 5;
const profile = [];

// One visit of the page in `context`: { moved (bytes fetched), time, rate }.
async function visit(context, name) {
  const tab = await context.newPage();
  let moved = 0; // the bytes of every file the visit fetched, the worker's included
  tab.on('response', (r) => {
    if (r.request().method() === 'GET' && !r.fromCache())
      moved += Number(r.headers()['content-length'] || 0);
  });
  await tab.goto(`${server.url}${name}.html`);
  const settled = await tab.waitForFunction(
    () => Module.vuroPage.pictureAt || Module.vuroPage.ended || Module.vuroPage.waitingForLine ||
          Module.vuroPage.idleAt,
    { timeout: STILL_RUNNING_MS }).then(() => true, () => false);
  let time, rate = '', steps = '';
  if (settled) {
    const page = await tab.evaluate(() => ({
      ...Module.vuroPage,
      navigation: performance.getEntriesByType('navigation')[0].startTime,
      now: performance.now(),
    }));
    time = Math.round((page.pictureAt || page.idleAt || page.now) - page.navigation);
    const t = page.timings, at = (ms) => Math.round(ms - page.navigation);
    if (t) {
      steps = `${at(t.scriptAt)} ${at(page.codeAt)} ${at(t.mainAt)} ` +
              `${t.pieces}/${Math.round(t.fetching)} ${at(t.returnedAt)} ${time}`;
    }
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
  return { moved, time, rate, steps };
}

try {
  console.log(`fonts (shared by every page): ${kib(fonts)} KiB`);
  console.log('program        wasm KiB (packed)   js KiB   first visit KiB   load to picture (ms): ' +
              `first visit, again (median of ${REPEATS})   pictures/s while main ran`);
  for (const name of programs.sort()) {
    // A first visit with nothing cached, then visits again with what the first one cached.
    const context = await chromium.browser.createBrowserContext();
    const first = await visit(context, name);
    const again = [];
    let last = first;
    if (typeof first.time === 'number') {
      for (let i = 0; i < REPEATS; i++) again.push((last = await visit(context, name)).time);
      again.sort((a, b) => a - b);
    }
    if (first.steps) profile.push(`${name.padEnd(14)} ${first.steps.padEnd(28)} ${last.steps}`);
    await context.close();
    const packed = existsSync(join(folder, `${name}.wasm.gz`)) ? kib(bytes(`${name}.wasm.gz`)) : '-';
    const times = again.length ? `${first.time}, ${again[again.length >> 1]}` : first.time;
    console.log(`${name.padEnd(14)} ${pad(kib(bytes(`${name}.wasm`)), 8)} (${pad(packed, 5)})   ` +
                `${pad(kib(bytes(`${name}.js`)), 6)}   ${pad(kib(first.moved), 15)}   ` +
                `${pad(times, 20)}   ${pad(first.rate, 8)}`);
  }
  // Where the time went, in milliseconds from the start of loading: the worker's script running,
  // the program's code compiled on the page, main called, the font pieces fetched (how many, how
  // long it took), main returned, the picture on the page.
  console.log('\nwhere the time went (ms since loading began): worker script, code compiled, main, ' +
              'font pieces/ms, main returned, picture; on the first visit, then again');
  for (const line of profile) console.log(line);
} finally {
  await chromium.stop();
  server.stop();
}
