// A first start on a phone, as a player's finger does it: the terms accepted, day 1 played with touch
// swipes sent as real touch events (CDP Input.dispatchTouchEvent), a look bought with the day's coins,
// then the page reloaded: the day, the coins and the looks are still there. Screenshots of the terms
// and of the day in progress are written to build/web/screenshots/.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { serve, launch, firstFrame, buildDir } from './browser.mjs';
import { open, acceptTerms, playDay, buyLook, waitFor, tapWidget, dump } from './play.mjs';

const shots = path.join(buildDir, 'screenshots');
mkdirSync(shots, { recursive: true });

test('day 1 played with touch swipes is kept across a reload: the day, the coins and the looks', async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const { page, cdp, errors } = await open(context, server.url);
    await waitFor(page, 'the terms screen', (s) => s.windows.includes('License'));
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, 'terms.png') });
    await acceptTerms(page, cdp);
    const after = await playDay(page, cdp, {
      onDesk: async (decided) => {
        if (decided === 0)
          await page.screenshot({ path: path.join(shots, 'day.png') });
      },
      onResult: () => page.screenshot({ path: path.join(shots, 'result.png') }),
    });
    assert.equal(after.profile.CurrentLevel, 2, 'the next day is day 2');
    assert.ok(after.profile.Coins > 0, `day 1 paid: ${after.profile.Coins}`);

    // The coins buy a look in the officer's store: a hat, or glasses when the day paid less.
    const { field, look, dump: bought } = await buyLook(page, cdp);
    assert.deepEqual(errors, []);

    // The tab is closed and opened again: everything comes back from localStorage.
    await page.reload();
    await firstFrame(page);
    const reloaded = await waitFor(page, 'the game after the reload', (s) => s.windows.length > 0);
    assert.ok(!reloaded.windows.includes('License'), 'the terms are not asked again');
    assert.equal(reloaded.profile.CurrentLevel, 2);
    assert.equal(reloaded.profile.Coins, bought.profile.Coins);
    for (const kept of ['OfficerUniform', 'OfficerHat', 'OfficerAccessories', 'Desktop', 'Detector', 'AllPurchasedItem'])
      assert.deepEqual(reloaded.profile[kept], bought.profile[kept], kept);
    assert.equal(reloaded.profile[field], look);
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(shots, 'after-reload.png') });
  } finally {
    await close();
    await server.close();
  }
});

test('the first touch starts the audio, and a tap on a button is heard', async () => {
  const server = await serve();
  const { context, close } = await launch();
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // The game starts without a gesture: nothing may sound before the player's first touch.
    await page.goto(`${server.url}/index.html`);
    await firstFrame(page);
    const cdp = await context.newCDPSession(page);
    const before = await waitFor(page, 'the terms screen', (s) => s.windows.includes('License'));
    assert.equal(before.sounds.output, 'suspended', 'the audio waits for a touch');
    assert.equal(before.sounds.started, 0);
    await page.waitForTimeout(500);

    await tapWidget(page, cdp, 'WindowsManager/License/LicenseToggle');
    await waitFor(page, 'the audio running', (s) => s.sounds.output === 'running', 10);
    await page.waitForTimeout(300);
    const heard = [];
    await tapWidget(page, cdp, 'WindowsManager/License/PlayButton');
    const after = await waitFor(page, 'an effect played', (s) => {
      heard.push(...s.sounds.effects);
      return s.sounds.started > 0;
    }, 10);
    assert.deepEqual(heard, ['button'], 'the play button ticked');
    assert.equal(after.sounds.output, 'running');
    assert.deepEqual(errors, []);
  } finally {
    await close();
    server.close();
  }
});

test('the sounds are asked for once the first frame is up; without them the game plays silent', async () => {
  for (const blocked of [false, true]) {
    const server = await serve();
    const { context, close } = await launch();
    try {
      if (blocked)
        server.fail('checkpoint-sounds.data');
      const page = await context.newPage();
      const errors = [];
      const warnings = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('console', (line) => { if (line.type() === 'warning') warnings.push(line.text()); });
      await page.goto(`${server.url}/index.html`);
      await firstFrame(page);
      const asked = await page.waitForFunction(() => {
        const entry = performance.getEntriesByType('resource').find((e) => e.name.includes('checkpoint-sounds.data'));
        return entry && { startTime: entry.startTime, firstFrameAt: window.checkpointTiming.firstFrameAt };
      }, null, { timeout: 30000 }).then((handle) => handle.jsonValue());
      assert.ok(asked.startTime >= asked.firstFrameAt, `asked for at ${asked.startTime} ms, the first frame at ${asked.firstFrameAt} ms`);
      await page.waitForFunction(() => !window.Module.checkpointSoundsComing, null, { timeout: 30000 });

      const cdp = await context.newCDPSession(page);
      await tapWidget(page, cdp, 'WindowsManager/License/LicenseToggle');
      await waitFor(page, 'the audio running', (s) => s.sounds.output === 'running', 10);
      await tapWidget(page, cdp, 'WindowsManager/License/PlayButton');
      const after = await waitFor(page, 'the terms accepted', (s) => !s.windows.includes('License'), 10);
      await page.waitForTimeout(500);
      const played = (await dump(page)).sounds.started;
      if (blocked) {
        assert.equal(played, 0, 'nothing sounds without the files');
        assert.equal(warnings.filter((line) => /checkpoint-sounds\.data.*could not be downloaded/.test(line)).length, 1,
                     `one warning: ${warnings.join(' | ')}`);
        assert.equal(await page.evaluate(() => window.checkpointFailure), undefined, 'no "Try again" over a playable game');
      } else {
        assert.ok(played > 0, 'the button ticked once the files were in');
      }
      assert.ok(after.windows.length > 0);
      assert.deepEqual(errors, []);
    } finally {
      await close();
      server.close();
    }
  }
});
