// Loading a program's page in the browser and waiting for its states.
export const LOAD_TIMEOUT = 60000;

// Opens `url` in a new tab; resolves to the tab once main has returned and the finished picture
// is on the canvas, or the program has ended, or it waits for a line of standard input, or for
// the user (a message box) with its picture on the canvas.
export async function openProgram(browser, url) {
  const tab = await browser.newPage();
  const errors = [];
  tab.on('pageerror', (e) => errors.push(e.message));
  tab.errors = errors;
  await tab.setViewport({ width: 1100, height: 1100 });
  await tab.goto(url);
  await tab.waitForFunction(
    () => window.Module && Module.vuroPage &&
          (Module.vuroPage.pictureAt || Module.vuroPage.ended || Module.vuroPage.waitingForLine ||
           Module.vuroPage.idleAt),
    { timeout: LOAD_TIMEOUT });
  return tab;
}

// The canvas's pixels: { width, height, rgba (array of bytes) }.
export function readCanvas(tab, box) {
  return tab.evaluate((box) => {
    const canvas = document.getElementById('screen');
    const b = box || { left: 0, top: 0, right: canvas.width, bottom: canvas.height };
    const data = canvas.getContext('2d').getImageData(b.left, b.top, b.right - b.left,
                                                      b.bottom - b.top);
    return { width: data.width, height: data.height, rgba: Array.from(data.data) };
  }, box || null);
}

export function consoleText(tab) {
  return tab.evaluate(() => document.getElementById('console').textContent);
}

export function statusText(tab) {
  return tab.evaluate(() => document.getElementById('status').textContent);
}
