// The game's page on a phone (390 x 844 points, three pixels a point, touch), in headless Chromium,
// driven by real touch events sent through the DevTools protocol.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { serve, launch, firstFrame, swipe, tap, toPage, buildDir } from './browser.mjs';

const shots = path.join(buildDir, 'screenshots');
mkdirSync(shots, { recursive: true });

async function withPhone(body) {
  const server = await serve();
  const { context, close } = await launch();
  try {
    await body(context, server.url);
  } finally {
    await close();
    server.close();
  }
}

/** Opens the page and waits for the first frame: there is no gate before it. */
async function startGame(context, url) {
  const page = await context.newPage();
  const errors = [];
  const requested = [];
  page.on('request', (request) => requested.push(new URL(request.url()).pathname.replace(/.*\//, '')));
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(message.text());
  });
  await page.goto(`${url}/index.html`);
  await firstFrame(page);
  const cdp = await context.newCDPSession(page);
  return { page, cdp, errors, requested };
}

test('the page starts at once, asking for each file once, and a swipe neither scrolls nor zooms', async () => {
  await withPhone(async (context, url) => {
    const game = await startGame(context, url);
    // The head's preloads are the page's own downloads, not a second copy of them.
    for (const file of ['checkpoint.js', 'checkpoint.wasm', 'checkpoint.data'])
      assert.equal(game.requested.filter((name) => name === file).length, 1, `${file} is asked for once`);
    assert.equal(await game.page.locator('#fill').evaluate((bar) => bar.style.width), '100%', 'the loading bar is full');
    assert.equal(await game.page.evaluate(() => document.elementFromPoint(195, 422).id), 'canvas',
                 'the game is in front once it draws');
    assert.deepEqual((await game.page.evaluate(() => window.checkpoint.dump())).windows, ['License'],
                     'the first screen is up without a tap');
    // Mouse events the browser would make from touches must not reach the game.
    await game.page.evaluate(() => {
      window.mouseCopies = 0;
      document.getElementById('canvas').addEventListener('mousedown', () => window.mouseCopies++);
    });
    await swipe(game.cdp, toPage([200, 600]), toPage([900, 700]));
    await swipe(game.cdp, toPage([540, 300]), toPage([540, 1500]));
    const page_ = await game.page.evaluate(() => ({
      scrollX: window.scrollX, scrollY: window.scrollY, scale: window.visualViewport.scale,
      mouseCopies: window.mouseCopies,
      canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    }));
    // The drawing buffer is capped at two pixels a point: on a three-pixel phone the eye sees no difference.
    assert.deepEqual(page_, { scrollX: 0, scrollY: 0, scale: 1, mouseCopies: 0, canvas: [780, 1688] });
    assert.deepEqual(game.errors, []);
  });
});

test('turned sideways, the phone shows a card asking to turn it back, in the player\'s language', async () => {
  for (const [locale, title] of [['en-US', 'Turn your phone'], ['ru-RU', 'Поверните телефон']]) {
    const server = await serve();
    const { context, close } = await launch({ locale });
    try {
      const game = await startGame(context, server.url);
      assert.ok(await game.page.locator('#turn').isHidden(), 'upright: no card');
      await game.page.setViewportSize({ width: 844, height: 390 });
      await game.page.waitForTimeout(300);
      assert.ok(await game.page.locator('#turn').isVisible(), 'sideways: the card');
      assert.equal(await game.page.locator('#turn-title').textContent(), title);
      assert.deepEqual(await game.page.evaluate(() => [document.getElementById('canvas').width,
                                                       document.getElementById('canvas').height]), [1688, 780],
                       'the game behind it follows the new shape');
      await game.page.screenshot({ path: path.join(shots, `turn-your-phone-${locale}.png`) });
      await game.page.setViewportSize({ width: 390, height: 844 });
      await game.page.waitForTimeout(300);
      assert.ok(await game.page.locator('#turn').isHidden(), 'upright again: the game');
      assert.deepEqual(game.errors, []);
    } finally {
      await close();
      await server.close();
    }
  }
});

test('the browser back button is the back key: on the first screen it ends the game', async () => {
  await withPhone(async (context, url) => {
    const { page } = await startGame(context, url);
    await page.waitForTimeout(500);
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => window.checkpointFailure, null, { timeout: 10000 });
    assert.match(await page.locator('#message').textContent(), /Reload the page to play again/);
    assert.ok(await page.evaluate(() => localStorage.getItem('checkpoint.device-id')), 'the device keeps its identifier');
  });
});

test('without WebGL 2 the page says so instead of starting', async () => {
  await withPhone(async (context, url) => {
    const page = await context.newPage();
    await page.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
      };
    });
    await page.goto(`${url}/index.html`);
    await page.waitForFunction(() => window.checkpointFailure);
    assert.match(await page.locator('#message').textContent(), /needs WebGL 2/);
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game\'s script never runs');
  });
});
