// The browser build's cost, measured in one run beside a bare WebGL 2 page (bench/web/bare-webgl2.html)
// and the engine's empty scene, in headless Chromium on SwiftShader as a 390 x 844 phone:
// - the first frame after navigation (median of RUNS cold loads, the pages in turn, the HTTP cache
//   off), as served compressed, and again at 4x CPU slowdown on a fast 4G network;
// - the frames a second the loop runs and draws during a day, at device scale 3 and 1;
// - WebGL draw calls a second on the terms screen and in the lobby, where nothing is touched;
// - the page's files as served compressed (brotli) and gzipped: all of them, and those the first frame
//   waits on (not the sounds, asked for after it).
// Run by `bash scripts/web.sh bench`; writes build/web-bench/results.json (with the commit measured and
// whether the tree had changes) and prints a table. CHECKPOINT_WEB_BUILD measures another build folder.
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
// The browser helpers (and playwright-core) live with the browser tests.
const require = createRequire(path.resolve(here, '../../tests/web/package.json'));
const { serve, launch, firstFrame, coldFirstFrame, buildDir } = await import(require.resolve('./browser.mjs'));
const { acceptTerms, tapWidget, waitFor } = await import(require.resolve('./play.mjs'));

const RUNS = Number(process.env.CHECKPOINT_BENCH_RUNS ?? 9);
const SECONDS = Number(process.env.CHECKPOINT_BENCH_SECONDS ?? 4);
const out = path.resolve(here, '../../build/web-bench');
mkdirSync(path.join(buildDir, 'pages/bare-webgl2'), { recursive: true });
copyFileSync(path.join(here, 'bare-webgl2.html'), path.join(buildDir, 'pages/bare-webgl2/index.html'));
const pages = { bare: 'pages/bare-webgl2/', emptyScene: 'pages/empty-scene/', game: '' };

// Counts WebGL draw calls, and the animation frames in which anything was drawn.
// The time animation-frame callbacks take is the page's own cost of a frame (the game's script and
// its WebGL calls), apart from the compositor's.
function countDrawing() {
  const counts = window.checkpointDrawing = { calls: 0, frames: 0, drawnFrames: 0, callbackMs: 0 };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try {
      callback(time);
    } finally {
      counts.callbackMs += performance.now() - start;
    }
  });
  let drewThisFrame = false;
  // A clear draws a frame too (the bare page does nothing else), but is not a draw call.
  for (const name of ['drawElements', 'drawArrays', 'clear']) {
    const original = WebGL2RenderingContext.prototype[name];
    WebGL2RenderingContext.prototype[name] = function (...args) {
      if (name !== 'clear')
        counts.calls++;
      drewThisFrame = true;
      return original.apply(this, args);
    };
  }
  const tick = () => {
    counts.frames++;
    if (drewThisFrame)
      counts.drawnFrames++;
    drewThisFrame = false;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

async function rates(page, seconds = SECONDS) {
  const start = await page.evaluate(() => ({ ...window.checkpointDrawing, at: performance.now() }));
  await page.waitForTimeout(seconds * 1000);
  const end = await page.evaluate(() => ({ ...window.checkpointDrawing, at: performance.now() }));
  const elapsed = (end.at - start.at) / 1000;
  const per = (key) => Math.round(10 * (end[key] - start[key]) / elapsed) / 10;
  const frameMs = Math.round(100 * (end.callbackMs - start.callbackMs) / Math.max(1, end.frames - start.frames)) / 100;
  return { loopFps: per('frames'), drawnFps: per('drawnFrames'), drawCallsPerSecond: per('calls'), frameMs };
}

function sizes(folder) {
  const result = {};
  const total = { brotli: 0, gzip: 0 };
  const beforeFirstFrame = { brotli: 0, gzip: 0 };
  for (const name of ['index.html', 'checkpoint.js', 'checkpoint.wasm', 'checkpoint.data', 'checkpoint-sounds.data']) {
    const file = path.join(buildDir, folder, name);
    if (!existsSync(file))
      continue;
    const bytes = readFileSync(file);
    // A file the page has no compressed copy of (the sounds, compressed already) is served as it is.
    const compressed = existsSync(`${file}.br`);
    const entry = {
      bytes: bytes.length,
      gzip: compressed ? gzipSync(bytes, { level: 9 }).length : bytes.length,
      brotli: compressed ? brotliCompressSync(bytes).length : bytes.length,
    };
    result[name] = entry;
    for (const sum of name === 'checkpoint-sounds.data' ? [total] : [total, beforeFirstFrame]) {
      sum.brotli += entry.brotli;
      sum.gzip += entry.gzip;
    }
  }
  return {
    files: result, totalBrotli: total.brotli, totalGzip: total.gzip,
    firstFrameBrotli: beforeFirstFrame.brotli, firstFrameGzip: beforeFirstFrame.gzip,
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/**
 * Median time from navigation to the first drawn frame of each page over RUNS cold loads; `slow` is a
 * mid phone on fast 4G. The pages take turns within a round, each round in another order, so all of
 * them see the same moments of the machine: measured one after the other, a page's figure (and its
 * ratio to the bare page's) moved with whatever else the machine was doing meanwhile.
 */
async function firstFramesMs(context, url, slow) {
  const names = Object.keys(pages);
  const times = Object.fromEntries(names.map((name) => [name, []]));
  // ?autostart: a build with a start gate passes it at once.
  for (let run = 0; run < RUNS; run++) {
    for (let turn = 0; turn < names.length; turn++) {
      const name = names[(run + turn) % names.length];
      times[name].push(await coldFirstFrame(context, `${url}/${pages[name]}index.html?autostart`, slow));
    }
  }
  return Object.fromEntries(names.map((name) => [name, Math.round(median(times[name]))]));
}

async function freshGame(context, url, store) {
  const page = await context.newPage();
  await page.addInitScript(countDrawing);
  await page.goto(`${url}missing`);
  await page.evaluate((text) => {
    localStorage.clear();
    if (text)
      localStorage.setItem('checkpoint.preferences', text);
  }, store);
  await page.goto(`${url}index.html?autostart`);
  await firstFrame(page, 120000);
  return page;
}

const results = { date: new Date().toISOString(), build: buildDir, runs: RUNS, seconds: SECONDS, pages: {} };
// The commit measured, and whether the tree had changes beside it (then the commit alone is not what ran).
try {
  results.commit = execFileSync('git', ['-C', here, 'rev-parse', 'HEAD'], { encoding: 'utf8' }).trim();
  results.dirty = execFileSync('git', ['-C', here, 'status', '--porcelain'], { encoding: 'utf8' }).trim() !== '';
} catch {
  results.commit = 'unknown';
  results.dirty = null;
}

const server = await serve();
try {
  for (const scale of [3, 1]) {
    const { context, close } = await launch({ deviceScaleFactor: scale });
    try {
      if (scale === 3) {
        const fast = await firstFramesMs(context, server.url, false);
        const slow = await firstFramesMs(context, server.url, true);
        for (const [name, folder] of Object.entries(pages)) {
          results.pages[name] = {
            sizes: name === 'bare' ? undefined : sizes(folder),
            firstFrameMs: fast[name],
            firstFrameSlowMs: slow[name],
            firstFrameTimesBare: Math.round(100 * fast[name] / fast.bare) / 100,
          };
        }
        const bare = await freshGame(context, `${server.url}/${pages.bare}`);
        results.pages.bare.idle = await rates(bare);
        await bare.close();

        const terms = await freshGame(context, `${server.url}/`);
        await terms.waitForTimeout(1000);
        results.pages.game.terms = await rates(terms);
        await terms.close();

        const accepted = JSON.stringify({ format: 1, values: { license_agreement_shown: { i: 1 } } });
        const lobby = await freshGame(context, `${server.url}/`, accepted);
        await waitFor(lobby, 'the lobby', (s) => s.windows.includes('Lobby'));
        await lobby.waitForTimeout(1500);
        results.pages.game.lobby = await rates(lobby);
        await lobby.close();
      }
      // A day in progress: passengers walk to the desk; nobody is swiped, so the day goes on.
      const day = await freshGame(context, `${server.url}/`);
      const cdp = await context.newCDPSession(day);
      await acceptTerms(day, cdp);
      await day.waitForTimeout(500);
      await tapWidget(day, cdp, 'WindowsManager/ProhibitedItems/Card/OkButton');
      await waitFor(day, 'the day', (s) => s.game.active && !s.windows.includes('ProhibitedItems'));
      results.pages.game[`dayAtScale${scale}`] = await rates(day);
      await day.close();
    } finally {
      await close();
    }
  }
} finally {
  await server.close();
}

mkdirSync(out, { recursive: true });
writeFileSync(path.join(out, 'results.json'), JSON.stringify(results, null, 2) + '\n');
const kib = (n) => (n === undefined ? '' : (n / 1024).toFixed(1)).padStart(10);
const num = (n) => String(n ?? '').padStart(8);
console.log(`commit ${results.commit}${results.dirty ? ' (with changes)' : ''}`);
console.log(`first frames: medians of ${RUNS} cold loads a page, the pages in turn`);
console.log('page          first frame (ms)  x bare   at 4x CPU, fast 4G (ms)   served (KiB, brotli)   gzip (KiB)' +
            '   before the first frame (KiB, brotli)');
for (const [name, page] of Object.entries(results.pages))
  console.log(`${name.padEnd(12)}${num(page.firstFrameMs)}${num(page.firstFrameTimesBare.toFixed(2)).padStart(12)}` +
              `${num(page.firstFrameSlowMs).padStart(18)}` +
              `${kib(page.sizes?.totalBrotli).padStart(20)}${kib(page.sizes?.totalGzip).padStart(14)}` +
              `${kib(page.sizes?.firstFrameBrotli).padStart(30)}`);
const game = results.pages.game;
console.log('\n                          loop fps   drawn fps   draw calls/s   page ms a frame');
for (const [name, rate] of [['bare page, clearing', results.pages.bare.idle], ['terms screen', game.terms],
                            ['lobby', game.lobby], ['day at device scale 3', game.dayAtScale3], ['day at device scale 1', game.dayAtScale1]])
  console.log(`${name.padEnd(26)}${num(rate?.loopFps)}${num(rate?.drawnFps).padStart(12)}${num(rate?.drawCallsPerSecond).padStart(15)}` +
              `${num(rate?.frameMs).padStart(18)}`);
console.log(`\nwritten to ${path.join(out, 'results.json')}`);
