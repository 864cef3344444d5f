// Shared by the browser tests and the benchmark: the built pages served on localhost (as
// scripts/web.sh serves them, compressed), and Debian's Chromium, headless, as a phone.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { startServer } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const buildDir = process.env.CHECKPOINT_WEB_BUILD ?? path.resolve(here, '../../build/web');

/** Serves `buildDir` on a free loopback port as web/serve.mjs does; resolves to its server (url, close, fail, stall, heal). */
export function serve() {
  return startServer(buildDir);
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch { /* try the next name */ }
  }
  throw new Error('No chromium on PATH (scripts/web.sh installs it)');
}

/** Headless Chromium with WebGL 2 on SwiftShader (no GPU here); resolves to { browser, close }. */
export async function launch({ locale = 'en-US', deviceScaleFactor = 3, viewport = { width: 390, height: 844 } } = {}) {
  const userDataDir = mkdtempSync(path.join(tmpdir(), 'checkpoint-chromium-'));
  const args = ['--headless', '--disable-gpu', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync'];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(), args, headless: true,
    viewport, deviceScaleFactor, isMobile: true, hasTouch: true, locale,
  });
  return { context, close: async () => { await context.close(); rmSync(userDataDir, { recursive: true, force: true }); } };
}

/**
 * Waits for the page's first drawn frame, or throws with the page's own failure message. It asks from
 * inside the page every 50 ms rather than through waitForFunction, whose helper script would be compiled
 * on the page's thread in the middle of its start-up, and counted in its figures.
 */
export async function firstFrame(page, timeout = 60000) {
  const failure = await page.evaluate((limit) => new Promise((resolve, reject) => {
    const end = performance.now() + limit;
    const look = () => {
      if (window.checkpointTiming?.firstFrameAt || window.checkpointFailure)
        resolve(window.checkpointFailure);
      else if (performance.now() > end)
        reject(new Error(`No first frame in ${limit} ms`));
      else
        setTimeout(look, 50);
    };
    look();
  }), timeout);
  if (failure)
    throw new Error(`The page failed: ${failure}`);
}

/**
 * Loads `url` in a new page of `context` as a first visit (no HTTP cache, past the service worker) and
 * resolves to the milliseconds from navigation to its first drawn frame; `slow` is a mid phone: 4x CPU
 * slowdown on a fast 4G network.
 */
export async function coldFirstFrame(context, url, slow) {
  const page = await context.newPage();
  try {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    // The first run's service worker would otherwise serve the next ones from its cache.
    await cdp.send('Network.setBypassServiceWorker', { bypass: true });
    if (slow) {
      await cdp.send('Network.enable');
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      await cdp.send('Network.emulateNetworkConditions', {
        offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8,
      });
    }
    await page.goto(url);
    await firstFrame(page, 120000);
    return await page.evaluate(() => window.checkpointTiming.firstFrameAt);
  } finally {
    await page.close();
  }
}

/**
 * The logical screen's height for an output of that shape: the width stays 1080 and the height follows the
 * shape from 9:16 to 9:21 (1920 to 2520), as the game's own screen fit does.
 */
export function logicalHeight(width, height) {
  return Math.min(2520, Math.max(1920, Math.round(1080 * height / width)));
}

/** Colours at logical positions (1080 wide, origin bottom left) of a screenshot of the page. */
export async function colorsAt(page, png, spots) {
  // A PNG's width and height are the two words after its signature and header tag.
  const logical = logicalHeight(png.readUInt32BE(16), png.readUInt32BE(20));
  return page.evaluate(async ({ base64, spots, logical }) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const scale = Math.min(image.width / 1080, image.height / logical);
    const left = (image.width - 1080 * scale) / 2;
    const top = (image.height - logical * scale) / 2;
    return spots.map(([x, y]) => Array.from(
      context.getImageData(Math.floor(left + x * scale), Math.floor(top + (logical - y) * scale), 1, 1).data));
  }, { base64: png.toString('base64'), spots, logical });
}

/** A one-finger swipe sent as real touch events through the DevTools protocol, in CSS pixels. */
export async function swipe(cdp, from, to, steps = 8) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from[0], y: from[1], id: 1 }] });
  for (let i = 1; i <= steps; i++) {
    const x = from[0] + (to[0] - from[0]) * i / steps;
    const y = from[1] + (to[1] - from[1]) * i / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
    await new Promise((r) => setTimeout(r, 16));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

/** A tap sent as real touch events, in CSS pixels. */
export async function tap(cdp, at) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at[0], y: at[1], id: 1 }] });
  await new Promise((r) => setTimeout(r, 50));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

/** Logical position to the page's CSS pixels on a phone of that size (the 390 x 844 one by default). */
export function toPage([x, y], width = 390, height = 844) {
  const logical = logicalHeight(width, height);
  const scale = Math.min(width / 1080, height / logical);
  return [(width - 1080 * scale) / 2 + x * scale, (height - logical * scale) / 2 + (logical - y) * scale];
}

/** The game's dump (`checkpoint.dump()`), or null before the game runs. */
export const dump = (page) => page.evaluate(() => window.checkpoint.dump());

/** Polls the dump until `condition` holds and returns it; fails after `seconds` with the last dump. */
export async function waitFor(page, what, condition, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await dump(page);
    if (state && condition(state))
      return state;
    if (Date.now() > end)
      throw new Error(`${what} did not happen in ${seconds} s; last dump: ${JSON.stringify(state)}`);
    await page.waitForTimeout(100);
  }
}
