// The web build's budgets in headless Chromium (not a test: it prints figures for
// bench/README.md). Run after scripts/web --page:
//   node bench/web/page_bench.js
// - the page's download, each file gzip -9;
// - navigation to the first splash frame: the first animation frame the game asks
//   for comes after it drew the splash, and the frame's callback is when it is shown;
// - a frame of the busiest level at 1280x720: the time from one animation frame to
//   the next, and the part of it the program works on its own thread.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { Session } = require('../../tests/web/harness');

const dist = path.resolve(__dirname, '../../build-web/dist');

function median(v) {
  const s = [...v].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function downloadSize() {
  let raw = 0, packed = 0;
  for (const name of fs.readdirSync(dist)) {
    const data = fs.readFileSync(path.join(dist, name));
    raw += data.length;
    packed += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { raw, packed };
}

// Before the page's own scripts: every animation frame asked for and called back.
function watchFrames() {
  window.tlFrames = { asked: [], shown: [] };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = cb => {
    window.tlFrames.asked.push(performance.now());
    return raf(t => {
      window.tlFrames.shown.push(performance.now());
      cb(t);
    });
  };
}

async function firstSplashFrame(session) {
  const page = await session.page();
  await page.evaluateOnNewDocument(watchFrames);
  await page.goto(session.url({ fresh: 1 }));
  await page.waitForFunction(() => window.tlFrames.shown.length > 0, { timeout: 60000 });
  const ms = await page.evaluate(() => window.tlFrames.shown[0]);
  await page.close();
  return ms;
}

async function busiestFrames(session) {
  const page = await session.page();
  await page.evaluateOnNewDocument(watchFrames);
  const marks = [];
  page.on('console', m => {
    if (m.text().startsWith('Time.frameCount')) marks.push(page.evaluate(() => performance.now()));
  });
  const status = await session.run(page, 'busiest.script', { fresh: 1 });
  if (status !== 0) throw new Error('busiest.script ended with ' + status + '\n' + page.lines.join('\n'));
  const [from, to] = await Promise.all(marks);
  const f = await page.evaluate(() => window.tlFrames);
  await page.close();
  const intervals = [], work = [];
  for (let i = 1; i < f.shown.length; ++i) {
    if (f.shown[i - 1] < from || f.shown[i] > to) continue;
    intervals.push(f.shown[i] - f.shown[i - 1]);
    work.push(f.asked[i] - f.shown[i - 1]);  // frame i was asked for when i-1's work ended
  }
  return { frames: intervals.length, interval: median(intervals), work: median(work) };
}

(async () => {
  const size = downloadSize();
  console.log(`download: ${(size.packed / 1e6).toFixed(2)} MB gzip -9 (${(size.raw / 1e6).toFixed(2)} MB raw)`);
  const session = await Session.start(__dirname);
  try {
    const starts = [];
    for (let i = 0; i < 5; ++i) starts.push(await firstSplashFrame(session));
    console.log(`first splash frame: median ${median(starts).toFixed(0)} ms of ${starts.map(s => s.toFixed(0)).join(', ')}`);
    const b = await busiestFrames(session);
    console.log(`busiest level frame: median ${b.interval.toFixed(1)} ms from frame to frame, ` +
                `${b.work.toFixed(1)} ms of it the program's, over ${b.frames} frames`);
  } finally {
    await session.close();
  }
})().catch(e => { console.error(e); process.exit(1); });
