// The game's page on a phone (390 x 844 points, three pixels a point, touch), in headless Chromium,
// driven by real touch events sent through the DevTools protocol.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { serve, launch, firstFrame, colorsAt, swipe, tap, toPage, buildDir } from './browser.mjs';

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

/** Opens the page, waits for the resources, taps "TAP TO START" with a finger and waits for the first frame. */
async function startGame(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error')
      errors.push(message.text());
  });
  await page.goto(`${url}/index.html`);
  await page.waitForFunction(() => window.checkpointTiming.readyAt || window.checkpointFailure);
  const cdp = await context.newCDPSession(page);
  const start = await page.locator('#start').boundingBox();
  assert.ok(start, 'the tap-to-start button is shown');
  await tap(cdp, [start.x + start.width / 2, start.y + start.height / 2]);
  await firstFrame(page);
  return { page, cdp, errors };
}

test('the page starts on a tap, fills the phone letterboxed and a swipe neither scrolls nor zooms', async () => {
  await withPhone(async (context, url) => {
    const page = await context.newPage();
    await page.goto(`${url}/index.html`);
    await page.waitForFunction(() => window.checkpointTiming.readyAt);
    assert.equal(await page.locator('#fill').evaluate((bar) => bar.style.width), '100%', 'the loading bar is full');
    assert.ok(await page.locator('#start').isVisible(), 'the page waits for a tap');
    await page.screenshot({ path: path.join(shots, 'tap-to-start.png') });
    await page.close();

    const game = await startGame(context, url);
    assert.ok(await game.page.locator('#cover').isHidden(), 'the cover is gone once the game draws');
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
    assert.deepEqual(page_, { scrollX: 0, scrollY: 0, scale: 1, mouseCopies: 0, canvas: [1170, 2532] });

    const png = await game.page.screenshot();
    const [above, below] = await colorsAt(game.page, png, [[540, 1950], [540, -30]]);
    assert.deepEqual(above.slice(0, 3), [0, 0, 0], 'a bar above the portrait screen');
    assert.deepEqual(below.slice(0, 3), [0, 0, 0], 'a bar below it');

    // Turned sideways, the canvas fills the new viewport and the portrait screen sits between bars.
    await game.page.setViewportSize({ width: 844, height: 390 });
    await game.page.waitForTimeout(300);
    assert.deepEqual(await game.page.evaluate(() => [document.getElementById('canvas').width,
                                                     document.getElementById('canvas').height]), [2532, 1170]);
    const sideways = await game.page.screenshot();
    const [left, middle] = await game.page.evaluate(async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return [[20, 585], [1266, 20]].map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data));
    }, sideways.toString('base64'));
    assert.deepEqual(left.slice(0, 3), [0, 0, 0], 'a bar left of the portrait screen');
    assert.notDeepEqual(middle.slice(0, 3), [0, 0, 0], 'the game in the middle, top to bottom');
    assert.deepEqual(game.errors, []);
  });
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
    assert.equal(await page.evaluate(() => typeof window.Module), 'undefined', 'the game is not even downloaded');
  });
});
