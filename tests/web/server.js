// A static file server for the browser tests: serves one folder on 127.0.0.1 at a free port,
// which it prints as its first line. Run as a child process; stopped by its process id.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.png': 'image/png', '.css': 'text/css', '.json': 'application/json',
};

const root = process.argv[2];
const server = createServer(async (request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  if (path.includes('..')) return response.writeHead(403).end();
  try {
    const file = join(root, path.endsWith('/') ? path + 'index.html' : path);
    // As the usual static servers: the file's time, and "not modified" when the browser has it.
    const modified = (await stat(file)).mtime;
    modified.setMilliseconds(0);
    const since = Date.parse(request.headers['if-modified-since'] || '');
    if (since >= modified.getTime()) return response.writeHead(304).end();
    const body = await readFile(file);
    response.writeHead(200, { 'Content-Type': TYPES[extname(path)] || 'application/octet-stream',
                              'Content-Length': body.length,
                              'Last-Modified': modified.toUTCString() });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
server.listen(0, '127.0.0.1', () => console.log(server.address().port));
