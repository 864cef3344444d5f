// The empty scene the benchmark measures the game's page against: a page that throws before its first
// frame leaves the benchmark waiting for ever, so it is loaded here like any other page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, firstFrame } from './browser.mjs';

test("the benchmark's empty scene draws its first frame without a page error", async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${server.url}/pages/empty-scene/index.html`);
    await firstFrame(page);
    assert.ok(await page.evaluate(() => window.checkpointTiming.firstFrameAt > 0));
    assert.deepEqual(errors, []);
  } finally {
    await close();
    await server.close();
  }
});
