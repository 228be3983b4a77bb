// A static server for the built site on 127.0.0.1.  The build has compressed each file
// with brotli and gzip beside it (FILE.br, FILE.gz); the server sends the form the browser
// accepts, as it stands.  Used by scripts/web, the browser tests and the bench.
//
//   node web/tools/serve.mjs SITE_FOLDER [PORT]     (PORT 0 or none: any free port)

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve as absolutePath, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};
// The compressed forms in the order a server prefers them, brotli being the smaller.
const encodings = [{ name: 'br', suffix: '.br' }, { name: 'gzip', suffix: '.gz' }];

// The file below `root` that `urlPath` names, or null when it names none.
function fileOf(root, urlPath) {
  const path = decodeURIComponent(urlPath.split('?')[0]);
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  return file.startsWith(root + sep) ? file : null;
}

async function contentOf(file) {
  try {
    return await readFile(file);
  } catch {
    return null;
  }
}

// The body to send and its encoding: the first compressed form that the browser accepts
// and the build has made, else the file as it is.
async function bodyFor(file, acceptEncoding) {
  for (const { name, suffix } of encodings) {
    if (!new RegExp(`\\b${name}\\b`).test(acceptEncoding)) continue;
    const body = await contentOf(file + suffix);
    if (body) return { body, encoding: name };
  }
  return { body: await contentOf(file), encoding: null };
}

async function answer(root, request, response) {
  const file = fileOf(root, request.url);
  const { body, encoding } = file ? await bodyFor(file, request.headers['accept-encoding'] ?? '') : { body: null };
  if (!body) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
    return;
  }
  const headers = {
    'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'Content-Length': body.length,
    Vary: 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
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

// What to tell the user, in one line, when the server cannot listen on `port`.
const anotherPort = 'give another one (scripts/web serve PORT; 0 takes any free port)';
function listenFailure(error, port) {
  if (error.code === 'EADDRINUSE') return `Port ${port} is in use: stop what listens there, or ${anotherPort}`;
  if (error.code === 'EACCES') return `Port ${port} is open only to root: ${anotherPort}`;
  return `Port ${port} cannot be listened on (${error.code ?? error.message}): ${anotherPort}`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, portText = '0'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  const port = /^[0-9]{1,5}$/.test(portText) ? Number(portText) : NaN;
  if (!(port <= 65535)) {
    console.error(`"${portText}" is not a port: give a number from 1 to 65535 (scripts/web serve PORT; 0 takes any free port)`);
    process.exit(2);
  }
  try {
    const { address } = await serve(root, port);
    console.log(`zobrilla is served at ${address} (Ctrl+C stops the server)`);
  } catch (error) {
    console.error(listenFailure(error, port));
    process.exit(1);
  }
}
