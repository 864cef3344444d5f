// The page as a phone keeps it: installed, started again with the network cut, updated whole, a
// failed or stalled download offered again, a full storage told and nothing shown as kept lost, a
// second tab kept from mixing the store, damaged values and log lines where a developer expects them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, firstFrame, tap, buildDir } from './browser.mjs';
import { startServer } from '../../web/serve.mjs';
import { open, acceptTerms, playDay, buyLook, dump, waitFor } from './play.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

async function withPhone(body, { folder = buildDir, locale } = {}) {
  const server = await startServer(folder);
  const { context, close } = await launch({ locale });
  try {
    await body(context, server);
  } finally {
    await close();
    await server.close();
  }
}

/** Evaluates the async `check` in the page until it is true (waitForFunction does not await one). */
async function until(page, what, check, arg, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  while (!(await page.evaluate(check, arg))) {
    if (Date.now() > end)
      throw new Error(`${what} did not happen in ${seconds} s`);
    await page.waitForTimeout(250);
  }
}

/** Waits until the service worker controls the page and its cache holds the whole build. */
async function installed(page) {
  await until(page, 'the service worker and its cache', async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const keys = await caches.keys();
    return Boolean(registration?.active?.state === 'activated' && navigator.serviceWorker.controller && keys.length === 1);
  });
  return page.evaluate(async () => {
    const [name] = await caches.keys();
    const cache = await caches.open(name);
    return { name, urls: (await cache.keys()).map((request) => new URL(request.url).pathname + new URL(request.url).search) };
  });
}

async function tapRetry(page, cdp) {
  const box = await page.locator('#retry').boundingBox();
  assert.ok(box, 'the Try again button is shown');
  await tap(cdp, [box.x + box.width / 2, box.y + box.height / 2]);
}

test('the page installs: a valid manifest with icons, a service worker, compressed files, the home screen metadata', async () => {
  await withPhone(async (context, server) => {
    const page = await context.newPage();
    const encodings = {};
    page.on('response', async (response) => {
      encodings[path.posix.basename(new URL(response.url()).pathname)] = (await response.allHeaders())['content-encoding'];
    });
    await page.goto(`${server.url}/index.html`);
    await firstFrame(page);
    const build = await page.evaluate(() => document.querySelector('html').outerHTML.match(/"version":"([0-9a-f]{16})"/)[1]);
    const cache = await installed(page);
    assert.equal(cache.name, `checkpoint-${build}`, 'one cache, named after the build');
    for (const file of ['checkpoint.js', 'checkpoint.wasm', 'checkpoint.data'])
      assert.ok(cache.urls.includes(`/${file}?v=${build}`), `${file} is kept under the build's version`);
    assert.ok(cache.urls.includes('/index.html') && cache.urls.includes('/manifest.webmanifest'));

    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest parses');
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Checkpoint');
    assert.equal(parsed.display, 'standalone');
    assert.equal(parsed.orientation, 'portrait');
    assert.deepEqual(parsed.icons.map((icon) => icon.sizes).sort(), ['192x192', '512x512', '512x512']);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, [],
                     'Chromium finds nothing that keeps it from installing the game');
    for (const icon of ['icons/icon-192.png', 'icons/icon-512.png', 'icons/apple-touch-icon.png']) {
      const png = Buffer.from(await (await page.request.get(`${server.url}/${icon}`)).body());
      const side = png.readUInt32BE(16);
      assert.equal(side, Number(/(\d+)/.exec(icon)?.[1] ?? 180), `${icon} is ${side} pixels wide`);
    }
    const head = await page.evaluate(() => ({
      appleIcon: document.querySelector('link[rel=apple-touch-icon]')?.getAttribute('href'),
      appleCapable: document.querySelector('meta[name=apple-mobile-web-app-capable]')?.content,
      theme: document.querySelector('meta[name=theme-color]')?.content,
    }));
    assert.deepEqual(head, { appleIcon: 'icons/apple-touch-icon.png', appleCapable: 'yes', theme: '#35506B' });
    assert.equal(encodings['checkpoint.wasm'], 'br', 'the wasm came compressed');
    assert.equal(encodings['checkpoint.data'], 'br');
  });
});

test('a second start with the network cut plays a day and keeps it', async () => {
  await withPhone(async (context, server) => {
    const first = await open(context, server.url);
    await installed(first.page);
    await context.setOffline(true);
    const before = server.requests.size;
    await first.page.reload();
    await firstFrame(first.page);
    await acceptTerms(first.page, first.cdp);
    const lobby = await playDay(first.page, first.cdp);
    assert.equal(lobby.profile.CurrentLevel, 2);

    await first.page.reload();
    await firstFrame(first.page);
    const again = await waitFor(first.page, 'the lobby after the reload', (s) => s.windows.includes('Lobby'));
    assert.equal(again.profile.CurrentLevel, 2, 'the day played offline is kept');
    assert.equal(again.profile.Coins, lobby.profile.Coins);
    assert.equal(server.requests.size, before, 'nothing reached the server');
    assert.deepEqual(first.errors, []);
  });
});

test('a new build replaces the kept one whole: its own files under its own cache, the old cache gone', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'checkpoint-build-'));
  try {
    for (const name of ['checkpoint.js', 'checkpoint.wasm', 'checkpoint.data', 'icons'])
      cpSync(path.join(buildDir, name), path.join(folder, name), { recursive: true });
    const packagePage = () => execFileSync('node', [path.join(here, '../../web/package-page.mjs'), folder, '--installable',
                                                    '--sounds', path.join(here, '../../resources/sounds')]);
    packagePage();
    await withPhone(async (context, server) => {
      const { page, errors } = await open(context, server.url);
      const old = await installed(page);

      // The next build: another script (and so another version) on the server.
      writeFileSync(path.join(folder, 'checkpoint.js'), readFileSync(path.join(folder, 'checkpoint.js'), 'utf8') + '\n// the next build\n');
      packagePage();
      await page.reload();
      await firstFrame(page);
      await until(page, 'the new build kept', async (oldName) => {
        const keys = await caches.keys();
        return keys.length === 1 && keys[0] !== oldName;
      }, old.name);
      await page.reload();
      await firstFrame(page);
      const version = await page.evaluate(() => document.querySelector('html').outerHTML.match(/"version":"([0-9a-f]{16})"/)[1]);
      const now = await installed(page);
      assert.equal(now.name, `checkpoint-${version}`, 'the page runs the build its cache holds');
      const js = await page.evaluate(async (url) => (await (await caches.match(url)).text()).slice(-40),
                                     `/checkpoint.js?v=${version}`);
      assert.ok(js.endsWith('// the next build\n'), `the new script is the one kept: ${JSON.stringify(js)}`);
      assert.ok(now.urls.every((url) => !url.includes('?v=') || url.endsWith(`?v=${version}`)), 'no file of the old build is kept');
      assert.ok((await dump(page)).windows.length > 0, 'the new build plays');
      assert.deepEqual(errors, []);
    }, { folder });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

test('a failed or stalled download says so and "Try again" recovers once the file comes through', async () => {
  const cases = [
    ['checkpoint.wasm', 'fail', /checkpoint\.wasm.*HTTP 404/],
    ['checkpoint.data', 'fail', /checkpoint\.data.*HTTP 404/],
    ['checkpoint.wasm', 'stall', /checkpoint\.wasm.*the download stopped/],
  ];
  for (const [file, how, expected] of cases) {
    await withPhone(async (context, server) => {
      server[how](file);
      const page = await context.newPage();
      await page.addInitScript(() => { window.checkpointPageHooks = { stallSeconds: 1 }; });
      await page.goto(`${server.url}/index.html`);
      await page.waitForFunction(() => window.checkpointFailure, null, { timeout: 30000 });
      assert.match(await page.locator('#message').textContent(), expected, `${file} ${how}`);
      assert.equal(await page.locator('#retry').textContent(), 'Try again');
      assert.equal(await page.evaluate(() => window.checkpointTiming.firstFrameAt), undefined, 'the game has not started');

      server.heal();
      await tapRetry(page, await context.newCDPSession(page));
      await firstFrame(page);
      assert.deepEqual((await dump(page)).windows, ['License'], `${file} ${how}: the game plays after Try again`);
      assert.equal(await page.locator('#fill').evaluate((bar) => bar.style.width), '100%');
    });
  }
});

/** Fills the origin's localStorage to the last byte; returns the keys it used. */
function fillStorage(page) {
  return page.evaluate(() => {
    const keys = [];
    for (let size = 1 << 22; size >= 1; size = Math.floor(size / 2)) {
      for (;;) {
        const key = `filler-${keys.length}`;
        try {
          localStorage.setItem(key, 'x'.repeat(size));
          keys.push(key);
        } catch {
          break;
        }
      }
    }
    return keys;
  });
}

test('a full storage is told once in the game, retried, and nothing shown as kept is lost', async () => {
  for (const [locale, message] of [['en-US', /Progress cannot be kept/], ['ru-RU', /Прогресс не сохраняется/]]) {
    await withPhone(async (context, server) => {
      const { page, cdp, errors } = await open(context, server.url);
      const consoleErrors = [];
      page.on('console', (line) => { if (line.type() === 'error') consoleErrors.push(line.text()); });
      if (locale === 'ru-RU') {
        // Filled before the very first start: the first save (the accepted terms) already fails.
        const fillers = await fillStorage(page);
        await acceptTerms(page, cdp);
        await page.waitForFunction(() => window.checkpointProgressNotKept);
        assert.match(await page.locator('#notice-text').textContent(), message);
        assert.equal((await dump(page)).storeWritable, false);
        await page.evaluate((keys) => keys.forEach((key) => localStorage.removeItem(key)), fillers);
        await page.locator('#notice').waitFor({ state: 'hidden', timeout: 15000 });
        assert.equal((await dump(page)).storeWritable, true, 'a retry kept the progress once there was room');
        await page.reload();
        await firstFrame(page);
        assert.ok(!(await dump(page)).windows.includes('License'), 'the accepted terms were kept');
        return;
      }
      await acceptTerms(page, cdp);
      const kept = await playDay(page, cdp);
      assert.equal(await page.evaluate(() => window.checkpointProgressNotKept), undefined, 'nothing to tell yet');

      const fillers = await fillStorage(page);
      const { look } = await buyLook(page, cdp);
      assert.ok(await page.locator('#notice').isVisible(), 'the purchase that was not kept is told');
      assert.match(await page.locator('#notice-text').textContent(), message);
      assert.ok(consoleErrors.some((line) => /Preferences cannot be saved/.test(line)), 'and logged as an error');
      await tap(cdp, await page.locator('#notice-ok').boundingBox().then((b) => [b.x + b.width / 2, b.y + b.height / 2]));
      assert.ok(await page.locator('#notice').isHidden(), 'OK puts it away');
      const told = consoleErrors.length;

      await page.reload();
      await firstFrame(page);
      const after = await waitFor(page, 'the lobby after the reload', (s) => s.windows.includes('Lobby'));
      assert.equal(after.profile.CurrentLevel, kept.profile.CurrentLevel, 'the day shown as kept is kept');
      assert.equal(after.profile.Coins, kept.profile.Coins, 'the coins shown as kept are kept');
      assert.ok(!after.profile.AllPurchasedItem.includes(look), 'the purchase told as not kept is not there');
      assert.ok(told > 0);
      await page.evaluate((keys) => keys.forEach((key) => localStorage.removeItem(key)), fillers);
      assert.deepEqual(errors, []);
    }, { locale });
  }
});

test('a second tab on the same store says the game is open elsewhere and waits until that one closes', async () => {
  await withPhone(async (context, server) => {
    const first = await open(context, server.url);
    const second = await context.newPage();
    await second.goto(`${server.url}/index.html`);
    await second.waitForFunction(() => window.checkpointOtherTab === true);
    assert.match(await second.locator('#message').textContent(), /open in another tab/);
    await second.waitForTimeout(1500);
    assert.equal(await second.evaluate(() => window.checkpointTiming.firstFrameAt), undefined, 'the second tab does not play');
    assert.equal(await second.evaluate(() => typeof window.Module._checkpoint_web_dump), 'undefined', 'nor does it run the game');

    await first.page.close();
    await firstFrame(second);
    assert.deepEqual((await dump(second)).windows, ['License'], 'it plays once the first tab is gone');
  });
});

test('damaged values load as the defaults with a warning, and log lines reach the console at their level', async () => {
  await withPhone(async (context, server) => {
    const page = await context.newPage();
    const lines = [];
    page.on('console', (line) => lines.push([line.type(), line.text()]));
    await page.goto(`${server.url}/missing`);
    await page.evaluate(() => localStorage.setItem('checkpoint.preferences', JSON.stringify({
      format: 1, values: { license_agreement_shown: { i: 1 }, current_level: { i: -3 }, coins: { i: -500 } },
    })));
    await page.goto(`${server.url}/index.html`);
    await firstFrame(page);
    const state = await waitFor(page, 'the lobby', (s) => s.windows.includes('Lobby'));
    assert.equal(state.profile.CurrentLevel, 1, 'not DAY -3');
    assert.equal(state.profile.Coins, 0, 'not -500 coins');
    const warnings = lines.filter(([type]) => type === 'warning').map(([, text]) => text);
    assert.ok(warnings.some((text) => /"current_level".*-3 is outside/.test(text)), warnings.join('\n'));
    assert.ok(warnings.some((text) => /"coins".*-500 is outside/.test(text)), warnings.join('\n'));
    assert.ok(!lines.some(([type, text]) => type === 'warning' && /^\[(info|error)\]/.test(text)),
              'no line of another level comes as a warning');
  });
});
