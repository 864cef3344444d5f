// The browser build's cost, measured in one run: the page's files gzipped (wasm, js and the packed
// resources) for the game and for an empty scene on the same backend, and the time to the first
// drawn frame in headless Chromium (median of RUNS cold loads, the HTTP cache off).
// Run by `bash scripts/web.sh bench`; writes bench/web/results.json and prints a table.
import { gzipSync } from 'node:zlib';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
// The browser helpers (and playwright-core) live with the browser tests.
const require = createRequire(path.resolve(here, '../../tests/web/package.json'));
const { serve, launch, firstFrame, buildDir } = await import(require.resolve('./browser.mjs'));

const RUNS = Number(process.env.CHECKPOINT_BENCH_RUNS ?? 5);
const pages = { game: '', emptyScene: 'pages/empty-scene' };

function sizes(folder) {
  const result = {};
  let total = 0;
  for (const name of ['checkpoint.wasm', 'checkpoint.js', 'checkpoint.data', 'index.html']) {
    const file = path.join(buildDir, folder, name);
    if (!existsSync(file))
      continue;
    const bytes = readFileSync(file);
    const gzipped = gzipSync(bytes, { level: 9 }).length;
    result[name] = { bytes: bytes.length, gzipped };
    total += gzipped;
  }
  result.totalGzipped = total;
  return result;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve();
const { context, close } = await launch();
const results = { date: new Date().toISOString(), runs: RUNS, pages: {} };
try {
  for (const [name, folder] of Object.entries(pages)) {
    const times = [];
    for (let run = 0; run < RUNS; run++) {
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
      await page.goto(`${server.url}/${folder ? folder + '/' : ''}index.html?autostart`);
      await firstFrame(page);
      const timing = await page.evaluate(() => window.checkpointTiming);
      // The game waits for a tap before its first frame; ?autostart taps at once.
      times.push({ load: timing.firstFrameAt, afterStart: timing.firstFrameAt - (timing.startedAt ?? 0) });
      await page.close();
    }
    results.pages[name] = {
      sizes: sizes(folder),
      firstFrameMs: median(times.map((t) => t.load)),
      firstFrameAfterStartMs: median(times.map((t) => t.afterStart)),
    };
  }
} finally {
  await close();
  server.close();
}

writeFileSync(path.join(here, 'results.json'), JSON.stringify(results, null, 2) + '\n');
const kib = (n) => (n / 1024).toFixed(1).padStart(8);
console.log('page          wasm.gz   js.gz  data.gz  total.gz (KiB)   first frame (ms, from navigation)');
for (const [name, page] of Object.entries(results.pages)) {
  const s = page.sizes;
  console.log(`${name.padEnd(12)}${kib(s['checkpoint.wasm'].gzipped)}${kib(s['checkpoint.js'].gzipped)}` +
              `${kib(s['checkpoint.data']?.gzipped ?? 0)}${kib(s.totalGzipped)}   ${page.firstFrameMs.toFixed(0)}`);
}
