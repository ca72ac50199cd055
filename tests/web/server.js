// The pages' static file server (scripts/web --serve, and the browser tests): serves one folder
// on 127.0.0.1 at the port given or a free one, which it prints as its first line. Its answers
// make the pages cross-origin isolated (Cross-Origin-Opener-Policy and -Embedder-Policy), so that
// the page and its program share their input's memory; with --plain they do not, as an ordinary
// static server's. Run as a child process; stopped by its process id.
//   node server.js FOLDER [--plain] [--port N]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.png': 'image/png', '.css': 'text/css', '.json': 'application/json',
};

const [root, ...options] = process.argv.slice(2);
const plain = options.includes('--plain');
const port = options.includes('--port') ? Number(options[options.indexOf('--port') + 1]) : 0;
const ISOLATION = { 'Cross-Origin-Opener-Policy': 'same-origin',
                    'Cross-Origin-Embedder-Policy': 'require-corp' };
const server = createServer(async (request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  if (path.includes('..')) return response.writeHead(403).end();
  try {
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    // As the usual static servers: the file's time, and "not modified" when the browser has it.
    const modified = (await stat(file)).mtime;
    modified.setMilliseconds(0);
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (since >= modified.getTime()) return response.writeHead(304, plain ? {} : ISOLATION).end();
    const body = await readFile(file);
    response.writeHead(200, { 'Content-Type': TYPES[extname(path)] || 'application/octet-stream',
                              'Content-Length': body.length,
                              'Last-Modified': modified.toUTCString(),
                              ...(plain ? {} : ISOLATION) });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
server.listen(port, '127.0.0.1', () => console.log(server.address().port));
