// The page's server as a client other than a browser meets it: each encoding asked for (or none), the
// page's Link header, and addresses outside the folder.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { buildDir } from './browser.mjs';
import { startServer } from '../../web/serve.mjs';

/**
 * The raw response to `rawPath` (sent as written, dot segments included): status, headers and body
 * bytes as sent (node's http client decodes nothing).
 */
function get(server, rawPath, headers = {}) {
  const { hostname, port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    request({ hostname, port, path: rawPath, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', reject).end();
  });
}

test('each file comes as the client accepts it, and a client that accepts nothing gets the plain file', async () => {
  const server = await startServer(buildDir);
  try {
    const plain = readFileSync(path.join(buildDir, 'checkpoint.wasm'));
    for (const [accepted, encoding, copy] of [
      [undefined, undefined, ''], ['gzip', 'gzip', '.gz'], ['gzip, deflate, br', 'br', '.br'], ['identity', undefined, ''],
    ]) {
      const response = await get(server, '/checkpoint.wasm', accepted ? { 'Accept-Encoding': accepted } : {});
      assert.equal(response.status, 200, `asked with ${accepted ?? 'no Accept-Encoding'}`);
      assert.equal(response.headers['content-encoding'], encoding);
      assert.deepEqual(response.body, copy ? readFileSync(path.join(buildDir, `checkpoint.wasm${copy}`)) : plain);
    }
    // The server is still up after a client that asked for no encoding.
    assert.equal((await get(server, '/index.html')).status, 200);
  } finally {
    await server.close();
  }
});

test('the page, and only the page, names its files in a Link header; nothing outside the folder is served', async () => {
  const server = await startServer(buildDir);
  try {
    const page = await get(server, '/');
    const version = /"version":"([0-9a-f]{16})"/.exec(page.body.toString())[1];
    assert.equal(page.headers.link, ['checkpoint.js', 'checkpoint.wasm', 'checkpoint.data']
      .map((file) => `<${file}?v=${version}>; rel=preload; as=fetch; crossorigin=anonymous`).join(', '));
    assert.equal((await get(server, '/checkpoint.js')).headers.link, undefined);
    // The repository's README is two folders up from the build's page; none is inside it.
    for (const outside of ['/../../README.md', '/%2e%2e/%2e%2e/README.md', '/..%2f..%2fREADME.md', '/%ZZ'])
      assert.equal((await get(server, outside)).status, 404, outside);
  } finally {
    await server.close();
  }
});
