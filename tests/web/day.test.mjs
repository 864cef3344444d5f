// A first start on a phone, as a player's finger does it: the terms accepted, day 1 played with touch
// swipes sent as real touch events (CDP Input.dispatchTouchEvent), a look bought with the day's coins,
// then the page reloaded: the day, the coins and the looks are still there. Screenshots of the terms and of the day in progress are
// written to build/web/screenshots/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { serve, launch, firstFrame, swipe, tap, toPage, buildDir } from './browser.mjs';

const shots = path.join(buildDir, 'screenshots');
mkdirSync(shots, { recursive: true });

const dump = (page) => page.evaluate(() => window.checkpoint.dump());
const windows = async (page) => (await dump(page))?.windows ?? [];

async function waitFor(page, what, condition, seconds = 60) {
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

async function waitForWidget(page, widget, seconds = 10) {
  await page.waitForFunction((p) => window.checkpoint.locate(p)?.active, widget, { timeout: seconds * 1000 });
  await page.waitForTimeout(400);  // pop-ups and lists settle into place before a finger can aim at them
}

/** Taps the widget at `widget` (a scene path) with a finger, where the game draws it. */
async function tapWidget(page, cdp, widget) {
  const at = await page.evaluate((p) => window.checkpoint.locate(p), widget);
  assert.ok(at && at.active, `${widget} is on the screen`);
  await tap(cdp, toPage([at.x, at.y]));
}

async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${url}/index.html`);
  await firstFrame(page);
  const cdp = await context.newCDPSession(page);
  return { page, cdp, errors };
}

test('day 1 played with touch swipes is kept across a reload: the day, the coins and the looks', async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const { page, cdp, errors } = await open(context, server.url);
    await waitFor(page, 'the terms screen', (s) => s.windows.includes('License'));
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, 'terms.png') });

    await tapWidget(page, cdp, 'WindowsManager/License/LicenseToggle');
    await waitFor(page, 'the toggle on', () => true, 1);
    await page.waitForTimeout(300);
    await tapWidget(page, cdp, 'WindowsManager/License/PlayButton');
    await waitFor(page, 'the prohibited items', (s) => s.windows.includes('ProhibitedItems'));
    await page.waitForTimeout(500);
    await tapWidget(page, cdp, 'WindowsManager/ProhibitedItems/Card/OkButton');
    const started = await waitFor(page, 'the day', (s) => s.game.active && !s.windows.includes('ProhibitedItems'));
    assert.equal(started.profile.CurrentLevel, 1);
    const looks = ['OfficerUniform', 'OfficerHat', 'OfficerAccessories', 'Desktop', 'Detector', 'AllPurchasedItem'];

    // Each passenger at the desk gets the right swipe across the middle of the screen.
    let decided = 0;
    let screenshotTaken = false;
    while (!(await windows(page)).includes('Result')) {
      const state = await waitFor(page, 'a passenger at the desk or the result',
                                  (s) => s.desk.canAction || s.windows.includes('Result'));
      if (state.windows.includes('Result'))
        break;
      await page.waitForTimeout(300);  // the passport opens and the scanner shows before the player decides
      if (!screenshotTaken) {
        await page.screenshot({ path: path.join(shots, 'day.png') });
        screenshotTaken = true;
      }
      const right = state.desk.rightSwipe === 'right';
      await swipe(cdp, toPage([right ? 300 : 780, 900]), toPage([right ? 780 : 300, 900]));
      await waitFor(page, 'the swipe decided', (s) => !s.desk.canAction || s.windows.includes('Result'), 10);
      assert.ok((await dump(page)).game.IsCorrect, `passenger ${decided + 1} was decided right`);
      decided++;
      // A caught wanted person opens a pop-up that pays before the day goes on.
      if ((await windows(page)).includes('MostWantedCaptured'))
        await tapWidget(page, cdp, 'WindowsManager/MostWantedCaptured/Card/OkButton');
    }
    assert.ok(decided > 0, 'passengers were decided');
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, 'result.png') });
    await tapWidget(page, cdp, 'WindowsManager/Result/Card/NextButton');
    const after = await waitFor(page, 'the lobby', (s) => s.windows.includes('Lobby'));
    assert.equal(after.profile.CurrentLevel, 2, 'the next day is day 2');
    assert.ok(after.profile.Coins > 0, `day 1 paid: ${after.profile.Coins}`);

    // The coins buy a look in the officer's store: a hat, or glasses when the day paid less.
    const [tab, look, field, price] = after.profile.Coins >= 60 ? ['HatToggle', 'OfficeHat2', 'OfficerHat', 60]
                                                                : ['GlassesToggle', 'OfficerAccessories1', 'OfficerAccessories', 50];
    assert.ok(after.profile.Coins >= price, `day 1 paid enough for a look: ${after.profile.Coins}`);
    const store = 'WindowsManager/Lobby/OfficerPopup';
    await page.waitForTimeout(500);
    await tapWidget(page, cdp, 'WindowsManager/Lobby/MainLobby/StoreButtons/OfficerButton');
    await waitForWidget(page, store);
    await tapWidget(page, cdp, `${store}/Tabs/${tab}`);
    await waitForWidget(page, `${store}/Scroll/Viewport/Content/${look}`);
    await tapWidget(page, cdp, `${store}/Scroll/Viewport/Content/${look}`);
    const bought = await waitFor(page, `${look} bought`, (s) => s.profile[field] === look, 10);
    assert.equal(bought.profile.Coins, after.profile.Coins - price);
    assert.ok(bought.profile.AllPurchasedItem.includes(look));
    await tapWidget(page, cdp, `${store}/DoneButton`);
    await page.waitForTimeout(500);
    assert.deepEqual(errors, []);

    // The tab is closed and opened again: everything comes back from localStorage.
    await page.reload();
    await firstFrame(page);
    const reloaded = await waitFor(page, 'the game after the reload', (s) => s.windows.length > 0);
    assert.ok(!reloaded.windows.includes('License'), 'the terms are not asked again');
    assert.equal(reloaded.profile.CurrentLevel, 2);
    assert.equal(reloaded.profile.Coins, bought.profile.Coins);
    for (const kept of looks)
      assert.deepEqual(reloaded.profile[kept], bought.profile[kept], kept);
    assert.equal(reloaded.profile[field], look);
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, 'after-reload.png') });
  } finally {
    await close();
    server.close();
  }
});
