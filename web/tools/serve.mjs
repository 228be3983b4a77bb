// A static server for the built site on 127.0.0.1, compressing with gzip what a browser
// accepts so, as a web server would.  Used by scripts/web, the browser tests and the bench.
//
//   node web/tools/serve.mjs SITE_FOLDER [PORT]     (PORT 0 or none: any free port)

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve as absolutePath, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};
// Already compressed formats go as they are.
const precompressed = new Set(['.woff2', '.png']);

// The file below `root` that `urlPath` names, or null when it names none.
function fileOf(root, urlPath) {
  const path = decodeURIComponent(urlPath.split('?')[0]);
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  return file.startsWith(root + sep) ? file : null;
}

// Each file compressed once, as a server of static files keeps them: by name and time of change.
const compressed = new Map();

async function compressedBody(file, body) {
  const { mtimeMs } = await stat(file);
  const kept = compressed.get(file);
  if (kept?.mtimeMs === mtimeMs) return kept.body;
  const fresh = gzipSync(body, { level: 9 });
  compressed.set(file, { mtimeMs, body: fresh });
  return fresh;
}

async function answer(root, request, response) {
  const file = fileOf(root, request.url);
  let body;
  try {
    body = file && await readFile(file);
  } catch {
    body = null;
  }
  if (!body) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
    return;
  }
  const type = extname(file);
  const headers = { 'Content-Type': contentTypes[type] ?? 'application/octet-stream', 'Cache-Control': 'no-cache' };
  if (!precompressed.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
    body = await compressedBody(file, body);
    headers['Content-Encoding'] = 'gzip';
    headers.Vary = 'Accept-Encoding';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers).end(body);
}

// Resolves with the server and its address once it listens.
export function serve(root, port = 0) {
  const server = createServer((request, response) => {
    answer(absolutePath(root), request, response).catch(() => response.destroy());
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ server, address: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  const { address } = await serve(root, Number(port ?? 0));
  console.log(`zobrilla is served at ${address} (Ctrl+C stops the server)`);
}
