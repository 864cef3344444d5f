// A keyboard on the page, and a tab sent to the background: the terms and the day's pop-up passed with
// Enter, a passenger decided with an arrow key, no frame run while the tab is hidden, and the day going
// on where it was once the tab is shown again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, dump, waitFor } from './browser.mjs';
import { open } from './play.mjs';


/** What the page says about its visibility, as a browser does when the tab goes to the background. */
async function setHidden(page, hidden) {
  await page.evaluate((value) => {
    Object.defineProperty(document, 'hidden', { value, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: value ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('the keyboard plays on the page, and a hidden tab runs no frame until it is shown again', async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const { page, errors } = await open(context, server.url);
    await waitFor(page, 'the terms screen', (s) => s.windows.includes('License'));

    // Enter ticks the terms, then plays; Enter again closes the day's prohibited items.
    await page.keyboard.press('Enter');
    await page.waitForTimeout(200);
    await page.keyboard.press('Enter');
    await waitFor(page, 'the prohibited items', (s) => s.windows.includes('ProhibitedItems'));
    await page.waitForTimeout(300);
    await page.keyboard.press('Enter');
    const desk = await waitFor(page, 'a passenger at the desk', (s) => s.desk.canAction);

    // Count the animation frames the game asks for while the tab is hidden.
    await page.evaluate(() => {
      window.framesAsked = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => {
        window.framesAsked++;
        return ask(callback);
      };
    });
    await setHidden(page, true);
    await page.waitForTimeout(200);
    const askedWhenHidden = await page.evaluate(() => window.framesAsked);
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => window.framesAsked), askedWhenHidden, 'no frame runs while hidden');
    assert.deepEqual((await dump(page)).desk, desk.desk, 'the passenger still waits at the desk');

    await setHidden(page, false);
    await page.waitForTimeout(500);
    assert.ok(await page.evaluate(() => window.framesAsked) > askedWhenHidden, 'frames run again once shown');
    await page.keyboard.press(desk.desk.rightSwipe === 'right' ? 'ArrowRight' : 'ArrowLeft');
    const decided = await waitFor(page, 'the key decided', (s) => !s.desk.canAction, 10);
    assert.ok(decided.game.IsCorrect, 'the arrow key decided the way it points');
    assert.deepEqual(errors, []);
  } finally {
    await close();
    server.close();
  }
});
