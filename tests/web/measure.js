// Measures each page of a folder made by scripts/web: its weight (wasm, JavaScript, fonts) and
// the time from the start of loading to the finished picture (or to waiting for a line of
// standard input), in chromium. Prints a table.
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { serve, startBrowser } from './browser.js';
import { openProgram } from './pages.js';

const folder = process.argv[2];
const kib = (file) => Math.round(statSync(join(folder, file)).size / 1024);
const programs = readdirSync(folder).filter((f) => f.endsWith('.wasm')).map((f) => f.slice(0, -5));
const fonts = readdirSync(join(folder, 'fonts')).reduce((sum, f) => sum + kib(join('fonts', f)), 0);

const server = await serve(folder);
const chromium = await startBrowser();
try {
  console.log(`fonts (shared by every page): ${fonts} KiB`);
  console.log('program        wasm KiB   js KiB   load to picture (ms)');
  for (const name of programs.sort()) {
    const tab = await openProgram(chromium.browser, `${server.url}${name}.html`);
    const ms = await tab.evaluate(() => Math.round(
      (Module.vuroPage.pictureAt || performance.now()) -
      performance.getEntriesByType('navigation')[0].startTime));
    await tab.close();
    console.log(`${name.padEnd(14)} ${String(kib(`${name}.wasm`)).padStart(8)} ` +
                `${String(kib(`${name}.js`)).padStart(8)}   ${String(ms).padStart(8)}`);
  }
} finally {
  await chromium.stop();
  server.stop();
}
