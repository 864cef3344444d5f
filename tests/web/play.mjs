// A player's finger on the game's page: asking the game where things are (checkpoint.dump and
// checkpoint.locate) and touching them with real touch events, for the browser tests that play.
import assert from 'node:assert/strict';
import path from 'node:path';
import { firstFrame, swipe, tap, toPage, dump, waitFor } from './browser.mjs';

export { dump, waitFor };
export const windows = async (page) => (await dump(page))?.windows ?? [];

export async function waitForWidget(page, widget, seconds = 10) {
  await page.waitForFunction((p) => window.checkpoint.locate(p)?.active, widget, { timeout: seconds * 1000 });
  await page.waitForTimeout(400);  // pop-ups and lists settle into place before a finger can aim at them
}

/** Taps the widget at `widget` (a scene path) with a finger, where the game draws it. */
/** The page's size in CSS pixels, as toPage takes it. */
const viewport = (page) => [page.viewportSize().width, page.viewportSize().height];

export async function tapWidget(page, cdp, widget) {
  const at = await page.evaluate((p) => window.checkpoint.locate(p), widget);
  assert.ok(at && at.active, `${widget} is on the screen`);
  await tap(cdp, toPage([at.x, at.y], ...viewport(page)));
}

/** Opens the game's page in a new tab and waits for its first frame; collects page errors. */
export async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${url}/index.html`);
  await firstFrame(page);
  const cdp = await context.newCDPSession(page);
  return { page, cdp, errors };
}

/** On the terms screen of a new store: the toggle, then play; resolves once the day's pop-up is up. */
export async function acceptTerms(page, cdp) {
  await waitFor(page, 'the terms screen', (s) => s.windows.includes('License'));
  await page.waitForTimeout(500);
  await tapWidget(page, cdp, 'WindowsManager/License/LicenseToggle');
  await page.waitForTimeout(300);
  await tapWidget(page, cdp, 'WindowsManager/License/PlayButton');
  await waitFor(page, 'the prohibited items', (s) => s.windows.includes('ProhibitedItems'));
}

/**
 * From the day's prohibited-items pop-up to the lobby: every passenger swiped the right way across the
 * middle of the screen. `onDesk(decided)` runs before each swipe. Resolves to the lobby's dump.
 */
export async function playDay(page, cdp, { onDesk = async () => {}, onResult = async () => {} } = {}) {
  await page.waitForTimeout(500);
  await tapWidget(page, cdp, 'WindowsManager/ProhibitedItems/Card/OkButton');
  const started = await waitFor(page, 'the day', (s) => s.game.active && !s.windows.includes('ProhibitedItems'));
  let decided = 0;
  while (!(await windows(page)).includes('Result')) {
    const state = await waitFor(page, 'a passenger at the desk or the result',
                                (s) => s.desk.canAction || s.windows.includes('Result'));
    if (state.windows.includes('Result'))
      break;
    await page.waitForTimeout(300);  // the passport opens and the scanner shows before the player decides
    await onDesk(decided);
    const right = state.desk.rightSwipe === 'right';
    await swipe(cdp, toPage([right ? 300 : 780, 900], ...viewport(page)), toPage([right ? 780 : 300, 900], ...viewport(page)));
    await waitFor(page, 'the swipe decided', (s) => !s.desk.canAction || s.windows.includes('Result'), 10);
    assert.ok((await dump(page)).game.IsCorrect, `passenger ${decided + 1} was decided right`);
    decided++;
    // A caught wanted person opens a pop-up that pays before the day goes on.
    if ((await windows(page)).includes('MostWantedCaptured'))
      await tapWidget(page, cdp, 'WindowsManager/MostWantedCaptured/Card/OkButton');
  }
  assert.ok(decided > 0, 'passengers were decided');
  await page.waitForTimeout(500);
  await onResult();
  await tapWidget(page, cdp, 'WindowsManager/Result/Card/NextButton');
  const lobby = await waitFor(page, 'the lobby', (s) => s.windows.includes('Lobby'));
  assert.equal(lobby.profile.CurrentLevel, started.profile.CurrentLevel + 1, 'the next day is up');
  return lobby;
}

/** In the lobby: buys the look the coins allow in the officer's store; resolves to { field, look, price, dump }. */
export async function buyLook(page, cdp) {
  const before = await dump(page);
  const [tab, look, field, price] = before.profile.Coins >= 60 ? ['HatToggle', 'OfficeHat2', 'OfficerHat', 60]
                                                               : ['GlassesToggle', 'OfficerAccessories1', 'OfficerAccessories', 50];
  assert.ok(before.profile.Coins >= price, `enough coins for a look: ${before.profile.Coins}`);
  const store = 'WindowsManager/Lobby/OfficerPopup';
  await page.waitForTimeout(500);
  await tapWidget(page, cdp, 'WindowsManager/Lobby/MainLobby/StoreButtons/OfficerButton');
  await waitForWidget(page, store);
  await tapWidget(page, cdp, `${store}/Tabs/${tab}`);
  await waitForWidget(page, `${store}/Scroll/Viewport/Content/${look}`);
  await tapWidget(page, cdp, `${store}/Scroll/Viewport/Content/${look}`);
  const bought = await waitFor(page, `${look} bought`, (s) => s.profile[field] === look, 10);
  assert.equal(bought.profile.Coins, before.profile.Coins - price);
  assert.ok(bought.profile.AllPurchasedItem.includes(look));
  await tapWidget(page, cdp, `${store}/DoneButton`);
  await page.waitForTimeout(500);
  return { field, look, price, dump: bought };
}
