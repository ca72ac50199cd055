// Debian's chromium, headless, driven over the DevTools protocol; and the static server. Both run
// as child processes that the caller stops by process id (stop()).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import puppeteer from 'puppeteer-core';

const here = new URL('.', import.meta.url).pathname;

// Serves `folder` on 127.0.0.1, its pages cross-origin isolated unless `plain`; resolves to
// { url, stop }.
export function serve(folder, { plain = false } = {}) {
  const child = spawn(process.execPath, [join(here, 'server.js'), folder, ...(plain ? ['--plain'] : [])],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    child.on('error', reject);
    createInterface({ input: child.stdout }).once('line', (port) => resolve({
      url: `http://127.0.0.1:${port}/`,
      stop: () => process.kill(child.pid),
    }));
  });
}

// Starts chromium with an empty profile; resolves to { browser, stop }; stop() resolves once it
// has ended.
export async function startBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'vuro-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           `--user-data-dir=${profile}`],
  });
  const child = browser.process();
  const exited = new Promise((resolve) => child.once('exit', resolve));
  return {
    browser,
    stop: async () => {
      // puppeteer starts chromium as the leader of its own process group: end all of it.
      try { process.kill(-child.pid); } catch { /* already gone */ }
      await exited;
      rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    },
  };
}
