// A small static server for the built page, as a production server should serve it: each file with
// its type, compressed (its .br or .gz copy, as the browser accepts), revalidated by ETag, and a page
// with its preload links also as a Link header.
//   node web/serve.mjs [FOLDER] [PORT]      serves FOLDER (default build/web) on 127.0.0.1:PORT (8080)
// The browser tests and the benchmark start it in-process and may make a file fail or stall.
import { closeSync, createReadStream, openSync, readSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

function fileAt(root, pathname) {
  let relative;
  try {
    relative = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  const file = path.resolve(root, '.' + path.posix.normalize('/' + relative));
  if (file !== root && !file.startsWith(root + path.sep))
    return null;
  const stat = statSync(file, { throwIfNoEntry: false });
  if (stat?.isDirectory())
    return fileAt(root, path.posix.join(pathname, 'index.html'));
  return stat?.isFile() ? { file, stat } : null;
}

// A preload link as web/package-page.mjs writes it: one of the page's own files, by version.
const preloadLink = /<link rel="preload" href="([\w.-]+\?v=[0-9a-f]+)" as="fetch" crossorigin="anonymous">/g;

// The links are in the page's head, which is well inside this much of it.
const HEAD_BYTES = 64 * 1024;

/**
 * The page's preload links as one Link header value (empty when it has none). The browser starts those
 * downloads as the response's headers arrive, before it has made the page to read its head.
 */
function preloadHeader(file) {
  const head = Buffer.alloc(HEAD_BYTES);
  const fd = openSync(file, 'r');
  let length;
  try {
    length = readSync(fd, head, 0, HEAD_BYTES, 0);
  } finally {
    closeSync(fd);
  }
  return [...head.toString('utf8', 0, length).matchAll(preloadLink)]
    .map(([, address]) => `<${address}>; rel=preload; as=fetch; crossorigin=anonymous`)
    .join(', ');
}

/**
 * Serves `root` on 127.0.0.1:`port` (0: any free one). Resolves to { url, close, fail, stall, heal, compressed }:
 * fail(name, status) answers that file name (as in "checkpoint.wasm") with an HTTP error, stall(name)
 * sends its headers and then nothing, heal() serves everything again; compressed(false) stops sending
 * the compressed copies. `requests` counts the requests for each path.
 */
export function startServer(root, port = 0) {
  root = path.resolve(root);
  const failing = new Map();
  const stalling = new Set();
  const hanging = new Set();
  const requests = new Map();
  let compress = true;

  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    const name = path.posix.basename(url.pathname);
    requests.set(url.pathname, (requests.get(url.pathname) ?? 0) + 1);
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    if (failing.has(name)) {
      response.writeHead(failing.get(name), { 'Cache-Control': 'no-store' }).end();
      return;
    }
    const found = fileAt(root, url.pathname);
    if (!found) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('Not found\n');
      return;
    }
    let { file, stat } = found;
    const headers = {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: `"${stat.size}-${Math.round(stat.mtimeMs)}"`,
      Vary: 'Accept-Encoding',
    };
    const preloads = path.extname(file) === '.html' ? preloadHeader(file) : '';
    if (preloads)
      headers.Link = preloads;
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, headers).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] ?? '');
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      const copy = compress && accepted.includes(encoding) ? statSync(file + suffix, { throwIfNoEntry: false }) : undefined;
      if (copy?.isFile()) {
        headers['Content-Encoding'] = encoding;
        file += suffix;
        stat = copy;
        break;
      }
    }
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') {
      response.end();
    } else if (stalling.has(name)) {
      hanging.add(response);
      response.once('close', () => hanging.delete(response));
    } else {
      createReadStream(file).pipe(response);
    }
  });

  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        requests,
        fail: (name, status = 404) => failing.set(name, status),
        stall: (name) => stalling.add(name),
        heal: () => {
          failing.clear();
          stalling.clear();
        },
        compressed: (on) => { compress = on; },
        close: () => new Promise((done) => {
          for (const response of hanging)
            response.destroy();
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const folder = process.argv[2] ?? path.join(here, '../build/web');
  const port = Number(process.argv[3] ?? 8080);
  const { url } = await startServer(folder, port);
  console.log(`Serving ${folder} on ${url}/ (Ctrl-C stops)`);
}
