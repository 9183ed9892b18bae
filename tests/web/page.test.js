// The web build's page in headless Chromium: the menu, a level by taps, saves that
// outlive a reload, two fingers at once and a hidden page. Run by scripts/test after
// scripts/web; `npm test` here runs them alone.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { Session, canvasColours } = require('./harness');

let session;
test.before(async () => { session = await Session.start(); });
test.after(async () => { if (session) await session.close(); });

async function expectExit(page, script, params, code = 0) {
  const status = await session.run(page, script, params);
  assert.strictEqual(status, code, `${script} ended with ${status}:\n${page.lines.join('\n')}`);
  assert.ok(page.lines.includes(`driver: exit ${code}`), 'the console says how it ended');
}

test('the page reaches the menu and draws it', async () => {
  const page = await session.page();
  await expectExit(page, 'menu.script', { fresh: 1 });
  assert.ok(await canvasColours(page) > 20, 'the menu is more than a blank screen');
  await page.close();
});

test('a level is played through taps, and drawn', async () => {
  const page = await session.page();
  await expectExit(page, 'level_taps.script', { fresh: 1 });
  assert.ok(await canvasColours(page) > 20, 'the level is more than a blank screen');
  await page.close();
});

test('a failed expectation ends the page with exit 1', async () => {
  const page = await session.page();
  await expectExit(page, 'coins_read.script', { fresh: 1 }, 1);
  await page.close();
});

test('coins flushed before a reload are there after it', async () => {
  const page = await session.page();
  await expectExit(page, 'coins_write.script', { fresh: 1 });
  // The copy to IndexedDB finishes on its own after the program has ended.
  await page.waitForFunction(() => Module.tlPersistIdle(), { timeout: 10000 });
  await expectExit(page, 'coins_read.script');
  await page.close();
});

test('one finger holds WALK while another turns the view', async () => {
  const page = await session.page();
  const cdp = await page.createCDPSession();
  const done = session.run(page, 'two_fingers.script', { fresh: 1 });
  await session.line(page, 'GameManager.isUpdate');
  const walk = { x: 130, y: 590, id: 1 };
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const nextFrame = () => page.evaluate(() => new Promise(r => requestAnimationFrame(r)));
  await touch('touchStart', [walk]);
  // The angler logs this every step it walks: the first finger has reached the game.
  await session.line(page, '[info] right click walk');
  const look = y => ({ x: 800, y, id: 2 });
  await touch('touchStart', [walk, look(400)]);
  for (let y = 396; y >= 360; y -= 4) {
    await touch('touchMove', [walk, look(y)]);
    await nextFrame();
  }
  // The protocol releases a point left out of the next event; its touchEnd would
  // release them all.
  await touch('touchMove', [walk]);
  const status = await done;
  assert.strictEqual(status, 0, page.lines.join('\n'));
  await touch('touchEnd', []);
  await page.close();
});

async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

test('a hidden page pauses the game', async () => {
  const page = await session.page();
  const done = session.run(page, 'hidden.script', { fresh: 1 });
  await session.line(page, 'GameManager.isUpdate');
  await hide(page);
  const status = await done;
  assert.strictEqual(status, 0, page.lines.join('\n'));
  await page.close();
});

test('a hidden page commits the store, and a closed tab keeps it', async () => {
  const page = await session.page();
  const done = session.run(page, 'hidden_commit.script', { fresh: 1 });
  done.catch(() => {});  // the tab is closed before the script ends
  await session.line(page, 'GameManager.isUpdate');
  // The level's load committed just before that line, and the store commits by itself
  // only five seconds of play after its last commit: a copy before then is the hide's.
  const periodicCommit = Date.now() + 4000;
  await page.waitForFunction(() => Module.tlPersistIdle(), { timeout: 3000 });
  const copies = await page.evaluate(() => Module.tlPersisted);
  await hide(page);
  const untilPeriodic = Math.max(periodicCommit - Date.now(), 1);
  await page.waitForFunction(n => Module.tlPersisted > n && Module.tlPersistIdle(),
                             { timeout: untilPeriodic, polling: 20 }, copies)
      .catch(() => assert.fail('hiding the page wrote nothing to IndexedDB'));
  await page.close();
  const next = await session.page();
  await expectExit(next, 'coins_read.script');
  await next.close();
});
