// The game's signed requests from the browser build: sent through the page's fetch with the same
// headers the desktop sends, signed with the same MD5 digests (the desktop's request test asserts
// these very values for this salt, device and second), answers of any status reaching onSuccess and
// a failed transfer reaching onError.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { serve, launch } from './browser.mjs';

const salt = 'Te5tSalt0123abcd';
const device = '0123456789abcdef0123456789abcdef';
const md5 = (text) => createHash('md5').update(text).digest('hex');

test('requests carry the device and both signatures, forms go URL-encoded, outcomes reach their callbacks', async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    const received = {};
    await page.route('**/api/**', async (route) => {
      const request = route.request();
      const name = new URL(request.url()).pathname;
      received[name] = { method: request.method(), headers: await request.allHeaders(), body: request.postData() };
      if (name === '/api/unreachable')
        await route.abort('connectionrefused');
      else if (name === '/api/save')
        await route.fulfill({ status: 500, body: 'Internal error page' });
      else
        await route.fulfill({ status: 200, body: '{"ok":true}' });
    });
    await page.addInitScript(() => {
      window.requestResults = {};
      window.checkpointPageHooks = {
        onRequestResult: (name, outcome, text) => { window.requestResults[name] = { outcome, text }; },
      };
    });
    await page.goto(`${server.url}/pages/request-check/index.html`);
    await page.waitForFunction(() => Object.keys(window.requestResults).length === 3, null, { timeout: 30000 });
    const results = await page.evaluate(() => window.requestResults);

    assert.deepEqual(results.get, { outcome: 'success', text: '{"ok":true}' });
    assert.deepEqual(results.post, { outcome: 'success', text: 'Internal error page' }, 'an error page is an answer');
    assert.equal(results.broken.outcome, 'error');

    // Worked out apart from the code under test (and by OpenSSL, through Node) for 1700000000 s.
    const hardware = md5(salt + '1700000000');
    assert.equal(hardware, 'cd4fbf716a36a7e2d4bca55e28045a80');
    const user = md5(salt + device + hardware);
    for (const name of ['/api/status', '/api/save']) {
      const headers = received[name].headers;
      assert.equal(headers.deviceuniqueidentifier, device, name);
      assert.equal(headers.authorizationhardware, hardware, name);
      assert.equal(headers.authorizationuser, user, name);
    }
    assert.equal(received['/api/status'].method, 'GET');
    assert.equal(received['/api/save'].method, 'POST');
    assert.equal(received['/api/save'].body, 'a=1%20%26%20%C3%BC&b=2', "the form in the map's order, escaped");
    assert.match(received['/api/save'].headers['content-type'], /^application\/x-www-form-urlencoded/);
  } finally {
    await close();
    server.close();
  }
});
