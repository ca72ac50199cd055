// The programs in a real browser: Debian's chromium, headless, loading the folder that
// scripts/web made (VURO_WEB_SITE, else build/web-site) from a server on 127.0.0.1. What the
// canvas shows is held up against the Linux headless screen of the same program (build/linux).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serve, startBrowser } from './browser.js';
import { build, glyphRecord, pieceIndex, piecesOf } from './faces.js';
import { consoleText, openProgram, readCanvas, statusText } from './pages.js';
import { readPng } from './png.js';

const root = resolve(new URL('../..', import.meta.url).pathname);
const site = process.env.VURO_WEB_SITE || join(root, 'build/web-site');
const linux = process.env.VURO_LINUX_BUILD || join(root, 'build/linux');

// The pages from a server that makes them cross-origin isolated (as scripts/web --serve), and
// from one that does not (as python3 -m http.server): the page shares its input's memory with the
// program only in the first.
let server, plainServer, chromium;
before(async () => {
  assert.ok(existsSync(join(site, 'index.html')), `${site}: run scripts/web first`);
  server = await serve(site);
  plainServer = await serve(site, { plain: true });
  chromium = await startBrowser();
});
after(async () => {
  await chromium?.stop();
  server?.stop();
  plainServer?.stop();
});
const servers = () => [['isolated', server], ['not isolated', plainServer]];

// Where the picture differs: the first differing pixel, or null. `skip(x, y)` leaves pixels out.
function firstDifference(actual, expected, skip = () => false) {
  assert.equal(actual.width, expected.width);
  assert.equal(actual.height, expected.height);
  for (let y = 0; y < expected.height; y++) {
    for (let x = 0; x < expected.width; x++) {
      if (skip(x, y)) continue;
      const i = (y * expected.width + x) * 4;
      for (let k = 0; k < 3; k++) {
        if (actual.rgba[i + k] !== expected.rgba[i + k]) {
          const colour = (p) => Array.from(p.rgba.slice(i, i + 3)).join(',');
          return `(${x}, ${y}): ${colour(actual)} where the headless screen has ${colour(expected)}`;
        }
      }
    }
  }
  return null;
}

const locate = (tab, part) => tab.evaluate((part) => Module.vuroPage.locate(part), part);

async function clientArea(tab, width, height) {
  const centre = await locate(tab, '@client');
  assert.ok(centre, 'no window on the canvas');
  const left = centre.x - Math.floor(width / 2), top = centre.y - Math.floor(height / 2);
  return readCanvas(tab, { left, top, right: left + width, bottom: top + height });
}

describe('each program shows the picture of its headless run', () => {
  // ask and getkey wait for a typed line first, keys for the user's keys for ever (their own tests
  // below).
  const own = ['ask.png', 'getkey.png', 'keys.png'];
  const thumbnails = existsSync(join(site, 'thumbnails')) ? readdirSync(join(site, 'thumbnails')) : [];
  for (const file of thumbnails.filter((f) => !own.includes(f))) {
    const name = file.replace(/\.png$/, '');
    test(name, async () => {
      const tab = await openProgram(chromium.browser, `${server.url}${name}.html`);
      const expected = readPng(join(site, 'thumbnails', file));
      const actual = await clientArea(tab, expected.width, expected.height);
      assert.equal(firstDifference(actual, expected), null);
      assert.deepEqual(tab.errors, []);
      await tab.close();
    });
  }
});

// The page holds screens up to 8192 x 8192, as the layer's windows are; beyond, one line says so.
test('scrsize prints the canvas size in the console panel, decoded from Shift-JIS', async () => {
  for (const [query, line, status] of [
    ['', '解像度:1024×768\n', 0],
    ['?screen=800x600', '解像度:800×600\n', 0],
    ['?screen=8192x8192', '解像度:8192×8192\n', 0],
    ['?screen=16384x16384', "vuro: the page's screen is at most 8192 x 8192 pixels, not 16384 x 16384\n", 2],
    ['?screen=8193x100', "vuro: the page's screen is at most 8192 x 8192 pixels, not 8193 x 100\n", 2],
  ]) {
    const tab = await openProgram(chromium.browser, `${server.url}scrsize.html${query}`);
    await tab.waitForFunction(() => Module.vuroPage.ended, { timeout: 60000 });
    assert.equal(await consoleText(tab), line, query);
    assert.equal(await statusText(tab), `scrsize ended with status ${status}`, query);
    await tab.close();
  }
});

// The user's steps, as a headless script and as the browser's pointer does them.
const viewerSteps = [
  { script: 'drag @bottom-right-corner -200 -150', part: '@bottom-right-corner', by: [-200, -150] },
  { script: 'hold @hscroll-right 2000', part: '@hscroll-right', hold: 2000 },
  { script: 'drag @hscroll-thumb -60 0', part: '@hscroll-thumb', by: [-60, 0] },
  { script: 'click @maximize-button', part: '@maximize-button' },
  { script: 'click @maximize-button', part: '@maximize-button' },
];

// The screens of the headless run of `program` (its path in the Linux build) after each step.
function headlessScreens(program, steps) {
  const folder = mkdtempSync(join(tmpdir(), 'vuro-web-steps-'));
  const script = steps.map((step, i) => `${step.script}; wait 600; snapshot ${folder}/${i}.png screen`);
  execFileSync(join(linux, program), {
    env: { ...process.env, VURO_DISPLAY: 'headless', VURO_INPUT: script.join('; ') },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const screens = steps.map((_, i) => readPng(join(folder, `${i}.png`)));
  rmSync(folder, { recursive: true });
  return screens;
}

// Where a canvas pixel is on the page, for the browser's pointer: a function of canvas x and y.
async function pagePoints(tab) {
  const box = await (await tab.$('#screen')).boundingBox();
  const width = await tab.evaluate(() => document.getElementById('screen').width);
  const scale = box.width / width;
  return (x, y) => [box.x + (x + 0.5) * scale, box.y + (y + 0.5) * scale];
}

async function perform(tab, step) {
  const at = await locate(tab, step.part);
  assert.ok(at, `${step.part} is not on the canvas`);
  const page = await pagePoints(tab);
  await tab.mouse.move(...page(at.x, at.y));
  await tab.mouse.down();
  if (step.by) {
    const moves = Math.ceil(Math.max(Math.abs(step.by[0]), Math.abs(step.by[1])) / 4);
    for (let i = 1; i <= moves; i++) {
      await tab.mouse.move(...page(at.x + Math.round(step.by[0] * i / moves),
                                   at.y + Math.round(step.by[1] * i / moves)));
    }
  }
  if (step.hold) await new Promise((done) => setTimeout(done, step.hold));
  await tab.mouse.up();
  // As the script's wait 600: the next click is not a double click.
  await new Promise((done) => setTimeout(done, 600));
}

// The first window's title is the program's path, which differs between the page and the Linux
// build: a function that tells its pixels, for the comparison to leave out. The rest of the frame
// and the picture must not differ.
async function titleOf(tab) {
  const caption = await locate(tab, '@caption');
  const menu = await locate(tab, '@system-menu');
  const minimize = await locate(tab, '@minimize-button');
  return (x, y) => Math.abs(y - caption.y) <= 8 && x > menu.x + 8 && x < minimize.x - 8;
}

for (const program of ['examples/rings', 'samples/drawdemo']) {
  const name = program.split('/')[1];
  test(`${name}: the viewer under the user's pointer shows what the headless screen shows`, async () => {
    const screens = headlessScreens(program, viewerSteps);
    const tab = await openProgram(chromium.browser, `${server.url}${name}.html`);
    for (const [i, step] of viewerSteps.entries()) {
      await perform(tab, step);
      assert.equal(firstDifference(await readCanvas(tab), screens[i], await titleOf(tab)), null,
                   `after "${step.script}"`);
    }
    await perform(tab, { part: '@close-button' });
    await tab.waitForFunction(() => Module.vuroPage.ended);
    assert.equal(await statusText(tab), `${name} ended with status 0`);
    await tab.close();
  });
}

// A minimized window has no place on the screen, and the page no desktop to keep it: the layer's
// picture of it (its title) waits in a strip at the canvas's foot, and a click there restores it.
test('a minimized window waits in a strip under the canvas, and a click on it restores the window', async () => {
  const minimizedScreen = (() => {
    const folder = mkdtempSync(join(tmpdir(), 'vuro-web-minimized-'));
    execFileSync(join(linux, 'samples/drawdemo'), {
      env: { ...process.env, VURO_DISPLAY: 'headless',
             VURO_INPUT: `click @minimize-button; wait 600; snapshot ${folder}/screen.png screen` },
      stdio: ['ignore', 'ignore', 'inherit'],
    });
    const screen = readPng(join(folder, 'screen.png'));
    rmSync(folder, { recursive: true });
    return screen;
  })();
  const tab = await openProgram(chromium.browser, `${server.url}drawdemo.html`);
  const shown = await readCanvas(tab);
  assert.equal(await tab.$eval('#minimized', (strip) => strip.hidden), true);

  await perform(tab, { part: '@minimize-button' });
  await tab.waitForFunction(() => Module.vuroPage.minimized !== null);
  assert.equal(firstDifference(await readCanvas(tab), minimizedScreen), null);
  const strip = await tab.$eval('#minimized', (s) => {
    const picture = s.querySelector('canvas');
    const data = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
    const colours = new Set();
    for (let i = 0; i < data.length; i += 4) colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    return { hidden: s.hidden, title: picture.title, width: picture.width, height: picture.height,
             colours: colours.size };
  });
  assert.equal(strip.hidden, false);
  assert.match(strip.title, /drawdemo/);
  assert.ok(strip.width > 100 && strip.height > 10 && strip.height < 40, JSON.stringify(strip));
  assert.ok(strip.colours > 4, 'the strip shows no caption with its title');

  await tab.click('#minimized canvas');
  await tab.waitForFunction(() => Module.vuroPage.minimized === null);
  assert.equal(await tab.$eval('#minimized', (s) => s.hidden), true);
  assert.equal(firstDifference(await readCanvas(tab), shown), null);
  assert.deepEqual(tab.errors, []);
  await tab.close();
});

test('a program\'s scanf gets the line typed into the page\'s field', async () => {
  const tab = await chromium.browser.newPage();
  await tab.goto(`${server.url}ask.html`);
  await tab.waitForFunction(
    () => document.getElementById('console').textContent === 'How many rings? ');
  await tab.type('#stdin', '3');
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => Module.vuroPage.pictureAt);
  assert.equal(await consoleText(tab), 'How many rings? 3\n3 rings\n');
  await tab.close();
});

test('Alt+F4 on the canvas closes the window and ends the program with status 0', async () => {
  const tab = await openProgram(chromium.browser, `${server.url}drawdemo.html`);
  await tab.focus('#screen');
  await tab.keyboard.down('Alt');
  await tab.keyboard.press('F4');
  await tab.keyboard.up('Alt');
  await tab.waitForFunction(() => Module.vuroPage.ended);
  assert.equal(await statusText(tab), 'drawdemo ended with status 0');
  await tab.close();
});

// How many pixels of the canvas have the colour [r, g, b].
const pixelsOf = (tab, colour) => tab.evaluate((colour) => {
  const canvas = document.getElementById('screen');
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let count = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i] === colour[0] && data[i + 1] === colour[1] && data[i + 2] === colour[2]) count++;
  }
  return count;
}, colour);

test('a program that computes without waiting is shown as it draws, frame after frame', async () => {
  for (const [isolation, from] of servers()) {
    const tab = await openProgram(chromium.browser, `${from.url}busy.html`);
    const { framesAtReturn, exitStatus } = await tab.evaluate(() => Module.vuroPage);
    // 60 bands drawn 16 ms apart, none of them waiting: the page got a picture for at least
    // every other one while main ran (30 a second), not only the last one after it.
    assert.ok(framesAtReturn >= 30, `${isolation}: ${framesAtReturn} pictures while main ran`);
    assert.equal(exitStatus, null, 'the viewer is on after main');
    const expected = readPng(join(site, 'thumbnails', 'busy.png'));
    assert.equal(firstDifference(await clientArea(tab, expected.width, expected.height), expected),
                 null, isolation);
    await tab.close();
  }
});

test('an animation paced by Sleep(16) is shown at its pace, a picture for each of its frames', async () => {
  for (const [isolation, from] of servers()) {
    const tab = await openProgram(chromium.browser, `${from.url}paced.html`);
    const { framesAtReturn, exitStatus } = await tab.evaluate(() => Module.vuroPage);
    // 60 frames: a picture reached the page for nearly every one while main ran.
    assert.ok(framesAtReturn >= 50, `${isolation}: ${framesAtReturn} pictures while main ran`);
    assert.equal(exitStatus, null, 'the viewer is on after main');
    // Each Sleep(16) slept at least its 16 ms on the program's clock.
    const [, took] = (await consoleText(tab)).match(/^(\d+) ms\n$/);
    assert.ok(Number(took) >= 60 * 16, `${isolation}: the 60 frames took ${took} ms`);
    const expected = readPng(join(site, 'thumbnails', 'paced.png'));
    assert.equal(firstDifference(await clientArea(tab, expected.width, expected.height), expected),
                 null, isolation);
    await tab.close();
  }
});

test('Stop ends a program that never returns, the picture stays, and Run starts it again', async () => {
  for (const [isolation, from] of servers()) await stopAndRun(isolation, from);
});

async function stopAndRun(isolation, from) {
  const tab = await chromium.browser.newPage();
  const errors = [];
  tab.on('pageerror', (e) => errors.push(e.message));
  await tab.goto(`${from.url}forever.html`);
  const colour = [0x12, 0x34, 0x56], client = 640 * 400;
  await tab.waitForFunction(() => Module.vuroPage.frames > 0);
  await tab.waitForFunction((client) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) count += data[i] === 0x12 && data[i + 2] === 0x56;
    return count === client;
  }, { timeout: 60000 }, client);
  // The page answers while the program computes: Stop has ended the run by the time its click
  // is handled, with nothing asked of the worker.
  assert.equal(await statusText(tab), 'forever is running');
  const answer = await tab.evaluate(() => {
    document.getElementById('stop').click();
    return [Module.vuroPage.ended, document.getElementById('status').textContent];
  });
  assert.deepEqual(answer, [true, 'forever stopped'], isolation);
  const state = await tab.evaluate(() => Module.vuroPage);
  assert.deepEqual([state.stopped, state.exitStatus, state.error], [true, null, null]);
  assert.equal(await pixelsOf(tab, colour), client);
  assert.equal(await tab.$eval('#stop', (b) => b.disabled), true);

  const frames = state.frames;
  await tab.click('#run');
  await tab.waitForFunction((frames) => !Module.vuroPage.ended && Module.vuroPage.frames > frames,
                           {}, frames);
  assert.equal(await statusText(tab), 'forever is running');
  await tab.click('#stop');
  await tab.waitForFunction(() => Module.vuroPage.ended);
  assert.equal(await statusText(tab), 'forever stopped');
  assert.deepEqual(errors, []);
  await tab.close();
}

// The pieces of the faces that a page fetched, by face: { 'ipam.ttf': Set of piece numbers }.
function fetchedPieces(tab) {
  const pieces = {};
  tab.on('request', (r) => {
    const found = r.method() === 'GET' && r.url().match(/\/fonts\/(.*)-(\d+)$/);
    if (found) (pieces[found[1]] ||= new Set()).add(Number(found[2]));
  });
  return pieces;
}

// A face's file is fetched in pieces as the layer reads it: rings draws no text (its caption has a
// face of its own), hello draws Latin text in the Mincho face, whose tables and ASCII glyphs are
// in each face's first piece.
test('a page fetches only the first piece of a face for Latin text, and no face it does not draw', async () => {
  for (const [name, faces] of [['rings', ['DejaVuSans-Bold.ttf']],
                               ['hello', ['DejaVuSans-Bold.ttf', 'ipam.ttf']]]) {
    const tab = await chromium.browser.newPage();
    const pieces = fetchedPieces(tab);
    await tab.goto(`${server.url}${name}.html`);
    await tab.waitForFunction(() => Module.vuroPage.pictureAt, { timeout: 60000 });
    assert.deepEqual(Object.keys(pieces).sort(), faces, name);
    for (const face of faces) assert.deepEqual([...pieces[face]], [0], `${name}: ${face}`);
    await tab.close();
  }
});

// pieces.c draws one line whose glyphs lie in several pieces of the Mincho face: each piece that
// holds one of them is fetched, and the line is drawn as on the headless screen.
test('text drawn from several pieces of a face is the headless screen\'s', async () => {
  const text = 'Aa \u03b1 \u3042\u30a2 \u4e9c\u8155\u947f';
  const face = readFileSync(join(build, 'page-faces', 'ipam.ttf'));
  const ranges = pieceIndex()['ipam.ttf'];
  const holding = new Set();
  for (const c of text.replace(/ /g, '')) {
    const record = glyphRecord(face, c.codePointAt(0));
    for (const n of piecesOf(ranges, record.start, record.end)) holding.add(n);
  }
  holding.delete(0);
  assert.ok(holding.size >= 3, `the text's glyphs lie in ${holding.size} pieces besides the first`);

  const tab = await chromium.browser.newPage();
  const pieces = fetchedPieces(tab);
  await tab.goto(`${server.url}pieces.html`);
  await tab.waitForFunction(() => Module.vuroPage.pictureAt, { timeout: 60000 });
  for (const n of holding) assert.ok(pieces['ipam.ttf'].has(n), `piece ${n} not fetched`);
  // Beyond those and the first piece, only what the auto-hinter loads for its analysis of the
  // scripts drawn (one piece each: Greek and the ideographs here).
  const more = [...pieces['ipam.ttf']].filter((n) => n !== 0 && !holding.has(n));
  assert.ok(more.length <= 2, `pieces fetched beyond the text's: ${more}`);
  const expected = readPng(join(site, 'thumbnails', 'pieces.png'));
  const actual = await clientArea(tab, expected.width, expected.height);
  assert.equal(firstDifference(actual, expected), null);
  await tab.close();
});

test('a program that calls exit itself gets its viewer, and ends with its status when closed', async () => {
  const tab = await openProgram(chromium.browser, `${server.url}leave.html`);
  assert.equal(await statusText(tab), 'leave is running');
  assert.ok(await locate(tab, '@close-button'), 'no viewer after exit');
  await tab.focus('#screen');
  await tab.keyboard.down('Alt');
  await tab.keyboard.press('F4');
  await tab.keyboard.up('Alt');
  await tab.waitForFunction(() => Module.vuroPage.ended);
  assert.equal(await statusText(tab), 'leave ended with status 3');
  assert.deepEqual(tab.errors, []);
  await tab.close();
});

// Waits until the canvas pixel at `at` has the colour [r, g, b].
const untilColour = (tab, at, colour) => tab.waitForFunction((at, colour) => {
  const canvas = document.getElementById('screen');
  const pixel = canvas.getContext('2d').getImageData(at.x, at.y, 1, 1).data;
  return pixel[0] === colour[0] && pixel[1] === colour[1] && pixel[2] === colour[2];
}, { timeout: 20000 }, at, colour);

// keys shows the space bar's state as the client area's colour, in a loop paced by Sleep and then
// in one that never waits (tests/web/programs/keys.c). Only a page that shares its input's memory
// with the program reaches the second loop's keys.
test('GetAsyncKeyState and GetCursorPos follow the canvas\'s keys and pointer', async () => {
  const RED = [0xC0, 0, 0], GREEN = [0, 0xC0, 0], BLUE = [0, 0, 0xC0], YELLOW = [0xC0, 0xC0, 0];
  for (const [isolation, from] of servers()) {
    const tab = await chromium.browser.newPage();
    await tab.setViewport({ width: 1100, height: 1100 });
    await tab.goto(`${from.url}keys.html`);
    await tab.waitForFunction(() => Module.vuroPage.frames > 0, { timeout: 60000 });
    assert.equal(await tab.evaluate(() => Module.vuroPage.sharedInput), isolation === 'isolated');
    // Answered while the program sleeps; the second loop answers nothing.
    const centre = await locate(tab, '@client');
    await untilColour(tab, centre, RED);
    await tab.focus('#screen');
    for (const [press, colour] of [['down', GREEN], ['up', RED]]) {
      await tab.keyboard[press]('Space');
      await untilColour(tab, centre, colour);
    }
    if (isolation === 'isolated') {
      await tab.keyboard.press('Escape');
      await untilColour(tab, centre, BLUE);
      for (const [press, colour] of [['down', YELLOW], ['up', BLUE], ['down', YELLOW], ['up', BLUE]]) {
        await tab.keyboard[press]('Space');
        await untilColour(tab, centre, colour);
      }
      // The button held at a point of the client area: a square there.
      const page = await pagePoints(tab);
      const at = { x: centre.x - 200, y: centre.y - 100 };
      await tab.mouse.move(...page(at.x, at.y));
      await tab.mouse.down();
      await untilColour(tab, at, [0xFF, 0xFF, 0xFF]);
      await tab.mouse.up();
      await tab.keyboard.press('Escape');
      await tab.waitForFunction(() => Module.vuroPage.pictureAt);
      assert.equal(await statusText(tab), 'keys is running');
    }
    assert.deepEqual(await tab.evaluate(() => Module.vuroPage.error), null);
    await tab.close();
  }
});

test('_getch takes the keys of a line typed into the page\'s field, one by one', async () => {
  const tab = await openProgram(chromium.browser, `${server.url}getkey.html`);
  assert.equal(await consoleText(tab), 'Press two keys: ');
  await tab.type('#stdin', 'xy');
  await tab.keyboard.press('Enter');
  await tab.waitForFunction(() => Module.vuroPage.pictureAt);
  assert.equal(await consoleText(tab), 'Press two keys: xy\n120 121\n');
  await tab.close();
});

// The quiz's boxes answered by clicks on their buttons, one right answer and two wrong ones: the
// screen then is that of the headless run answered alike.
test('quiz: message boxes answered by clicks on their buttons', async () => {
  const answers = ['@button-yes', '@button-yes', '@button-no', '@button-ok'];
  const steps = answers.map((part) => ({ script: `click ${part}`, part }));
  const [screen] = headlessScreens('examples/quiz', steps).slice(-1);
  const tab = await openProgram(chromium.browser, `${server.url}quiz.html`);
  for (const step of steps) await perform(tab, step);
  await tab.waitForFunction(() => Module.vuroPage.pictureAt);
  assert.equal(firstDifference(await readCanvas(tab), screen, await titleOf(tab)), null);
  assert.deepEqual(tab.errors, []);
  await tab.close();
});

// flood counts the A key's presses that came while it computed and after (tests/web/programs/
// flood.c): 3000 of them, 6000 events, more than the page's shared ring holds at once, so that
// with isolation the page keeps some until the program has taken others.
test('input that comes while a program computes is all there, in order, when it reads its queue', async () => {
  for (const [isolation, from] of servers()) {
    const tab = await openProgram(chromium.browser, `${from.url}flood.html`);
    await tab.focus('#screen');
    await tab.keyboard.press('Space');
    await tab.evaluate(() => {
      const canvas = document.getElementById('screen');
      const key = (type, keyCode) =>
        canvas.dispatchEvent(new KeyboardEvent(type, { keyCode, bubbles: true, cancelable: true }));
      for (let i = 0; i < 3000; i++) {
        key('keydown', 65);
        key('keyup', 65);
      }
      key('keydown', 27);
      key('keyup', 27);
    });
    await tab.waitForFunction(() => Module.vuroPage.pictureAt, { timeout: 60000 });
    assert.equal(await consoleText(tab), '3000 presses\n', isolation);
    await tab.close();
  }
});
