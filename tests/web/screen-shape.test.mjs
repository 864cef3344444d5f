// Today's phones are taller than 9:16: the game fills them from edge to edge, with no bars above or
// below, on the terms screen and in a day (the world shows more floor, the interface keeps to the edges).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { serve, launch, colorsAt, logicalHeight, buildDir, firstFrame } from './browser.mjs';
import { open, acceptTerms, waitForWidget } from './play.mjs';

const shots = path.join(buildDir, 'screenshots');
mkdirSync(shots, { recursive: true });

/** Spots along the top and the bottom rows of the logical screen of that height. */
function edgeRows(height) {
  const spots = [];
  for (let x = 20; x < 1080; x += 80)
    spots.push([x, height - 2], [x, 2]);
  return spots;
}

async function expectNoBars(page, width, height, moment) {
  const png = await page.screenshot({ path: path.join(shots, `fills-${width}x${height}-${moment}.png`) });
  const spots = edgeRows(logicalHeight(width, height));
  const colors = await colorsAt(page, png, spots);
  const black = spots.filter((spot, i) => colors[i].slice(0, 3).every((v) => v <= 4));
  assert.deepEqual(black, [], `${moment} at ${width}x${height}: no letterbox black on the top and bottom rows`);
}

for (const [width, height] of [[390, 844], [412, 915]]) {
  test(`a ${width} x ${height} phone is filled without bars, the terms and a day`, async () => {
    const server = await serve();
    const { context, close } = await launch({ viewport: { width, height } });
    try {
      const { page, cdp, errors } = await open(context, server.url);
      const canvas = await page.evaluate(() => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
      });
      assert.deepEqual(canvas, [0, 0, width, height], 'the canvas fills the viewport');
      await page.waitForTimeout(500);
      await expectNoBars(page, width, height, 'terms');
      await acceptTerms(page, cdp);
      await waitForWidget(page, 'WindowsManager/Game/TopBar/DayLabel');
      // The day's top bar stays inside the screen, its card in the middle.
      const bar = await page.evaluate(() => window.checkpoint.locate('WindowsManager/Game/TopBar/DayLabel'));
      assert.ok(bar.y > 0 && bar.y < logicalHeight(width, height), `the day label is on the screen: ${bar.y}`);
      const card = await page.evaluate(() => window.checkpoint.locate('WindowsManager/ProhibitedItems/Card'));
      assert.ok(Math.abs(card.y - logicalHeight(width, height) / 2) < 20, `the card is centred: ${card.y}`);
      await page.waitForTimeout(500);
      await expectNoBars(page, width, height, 'day');
      assert.deepEqual(errors, []);
    } finally {
      await close();
      server.close();
    }
  });
}

test('on a phone with a notch and a home bar the lobby keeps its bar and buttons inside the safe area', async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const cdp = await context.newCDPSession(page);
    await page.goto(`${server.url}/missing`);
    await page.evaluate(() => localStorage.setItem('checkpoint.preferences',
      JSON.stringify({ format: 1, values: { license_agreement_shown: { i: 1 } } })));
    const where = async () => {
      await waitForWidget(page, 'WindowsManager/Lobby/TopBar');
      return page.evaluate(() => ['TopBar', 'MainLobby/PlayButton'].map((path) => window.checkpoint.locate(`WindowsManager/Lobby/${path}`).y));
    };
    await page.goto(`${server.url}/index.html`);
    await firstFrame(page);
    const [barAtEdge, playAtEdge] = await where();

    // Insets in CSS pixels, as a phone with a notch reports them; the page is reloaded with them.
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34 } });
    await page.reload();
    await firstFrame(page);
    const [bar, play] = await where();
    // 390 CSS pixels are 1080 logical ones: an inset of 47 is 130 logical pixels.
    const logical = (css) => css * 1080 / 390;
    assert.ok(Math.abs(barAtEdge - bar - logical(47)) < 2, `the top bar moved below the notch: ${barAtEdge} to ${bar}`);
    assert.ok(Math.abs(play - playAtEdge - logical(34)) < 2, `PLAY moved above the home bar: ${playAtEdge} to ${play}`);
    await page.waitForTimeout(500);
    await expectNoBars(page, 390, 844, 'lobby-safe-area');
    assert.deepEqual(errors, []);
  } finally {
    await close();
    server.close();
  }
});
