// The web backend draws what the desktop's render test checks: SVG sprites decoded by the browser,
// a flat rectangle and a Cyrillic label rasterised by the page's canvas, each where it belongs on a
// phone's screen at three device pixels a point (taller than 9:16: the world stays centred in it).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, firstFrame, colorsAt, logicalHeight } from './browser.mjs';

// The camera's world is centred on the screen: on the 390 x 844 phone it sits this much higher than on 9:16.
const lift = (logicalHeight(390, 844) - 1920) / 2;
const screenTop = logicalHeight(390, 844) - 10;

const near = (actual, expected, tolerance = 8) => expected.every((v, i) => Math.abs(actual[i] - v) <= tolerance);

/** Where the label's yellow glyph pixels are, on a grid of the logical rows from `bottom` to `top`. */
async function glyphsIn(page, png, bottom, top) {
  const grid = [];
  for (let y = bottom; y < top; y += 6)
    for (let x = 2; x < 1080; x += 6)
      grid.push([x, y]);
  return (await colorsAt(page, png, grid)).map((c, i) => [grid[i], c])
    .filter(([, c]) => c[0] >= 160 && c[1] >= 160 && c[2] <= 100).map(([at]) => at);
}

test('the fixture scene is drawn by WebGL where each part belongs', async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    await page.goto(`${server.url}/pages/render-check/index.html`);
    await firstFrame(page);
    await page.waitForTimeout(300);
    const png = await page.screenshot();
    const background = [32, 32, 32];
    const spots = [
      ['sprite centre', [240, 1460 + lift], [255, 0, 0]],
      ['sprite near its bottom-left corner', [150, 1370 + lift], [255, 0, 0]],
      ['right of the sprite', [360, 1460 + lift], background],
      ['below the sprite', [240, 1340 + lift], background],
      ['the two-tone sprite, upright: red above', [840, 1510 + lift], [255, 0, 0]],
      ['the two-tone sprite, upright: blue below', [840, 1410 + lift], [0, 0, 255]],
      ['filled rectangle', [750, 300], [0, 255, 0]],
      ['filled rectangle near its top-right corner', [890, 390], [0, 255, 0]],
      ['right of the rectangle', [920, 300], background],
      ['above the rectangle', [750, 420], background],
      ['the top of the screen, no bar', [540, screenTop], background],
    ];
    const colors = await colorsAt(page, png, spots.map((s) => s[1]));
    spots.forEach(([what, , expected], i) => assert.ok(near(colors[i], expected), `${what}: ${colors[i]}`));

    // The label: yellow glyph pixels inside its rectangle, centred, eleven letters wide.
    const glyphs = await glyphsIn(page, png, 700, 1200);
    assert.ok(glyphs.length > 150, `glyph pixels: ${glyphs.length}`);
    assert.ok(glyphs.every(([, y]) => y >= 800 && y < 1100), 'no text outside its rectangle');
    const left = Math.min(...glyphs.map(([x]) => x));
    const right = Math.max(...glyphs.map(([x]) => x));
    assert.ok(Math.abs((left + right) / 2 - 540) < 30, `centred: ${left} to ${right}`);
    assert.ok(right - left > 400, `eleven letters of 100 pixels: ${left} to ${right}`);
  } finally {
    await close();
    server.close();
  }
});

test('a part that moves is drawn where it goes and the kept picture is mended where it was', async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    await page.goto(`${server.url}/pages/render-check/index.html`);
    await firstFrame(page);
    await page.waitForTimeout(300);
    await page.evaluate(() => window.Module._MoveParts());
    await page.waitForTimeout(300);
    const png = await page.screenshot();
    const background = [32, 32, 32];
    const spots = [
      ['where the sprite was', [240, 1460 + lift], background],
      ['where the sprite went', [540, 1460 + lift], [255, 0, 0]],
      ['where the rectangle was', [750, 300], background],
      ['where the rectangle went', [250, 300], [0, 255, 0]],
      ['the top of the screen, no bar', [540, screenTop], background],
    ];
    const colors = await colorsAt(page, png, spots.map((s) => s[1]));
    spots.forEach(([what, , expected], i) => assert.ok(near(colors[i], expected), `${what}: ${colors[i]}`));
    // The label, which did not move, is still drawn whole.
    const glyphs = await glyphsIn(page, png, 800, 1100);
    assert.ok(glyphs.length > 150, `glyph pixels: ${glyphs.length}`);
  } finally {
    await close();
    server.close();
  }
});
