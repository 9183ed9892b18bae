// The web build's budgets in headless Chromium (not a test: it prints figures for
// bench/README.md). Run after scripts/web --page:
//   node bench/web/page_bench.js [--cost]
// - the page's download, each file gzip -9;
// - navigation to the first splash frame: the first animation frame the game asks
//   for comes after it drew the splash, and the frame's callback is when it is shown;
// - a frame of the busiest level (and of the menu) at 1280x720, two ways:
//   - as shown: the time from one animation frame to the next, and the part of it the
//     program works on its own thread. Chromium starts a frame at most every 1/60 s,
//     so this cannot go below 16.7 ms and says only whether the page keeps up;
//   - its cost: in a second run each frame ends with a one-pixel readback before the
//     program yields, which waits until the GPU process (SwiftShader) has drawn all
//     of the frame's WebGL work (and whatever of the page's compositing was queued
//     ahead of it); the time from the frame's callback to then. WebGL's finish() is
//     not used: Chromium returns from it without waiting for the drawing.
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

// Before the page's own scripts: every animation frame asked for and called back;
// with `drawn`, the frame's drawing is waited for before the next one is asked for.
function watchFrames(drawn) {
  window.tlFrames = { asked: [], shown: [], drawn: [] };
  const raf = window.requestAnimationFrame.bind(window);
  const pixel = new Uint8Array(4);
  let gl = null;
  window.requestAnimationFrame = cb => {
    window.tlFrames.asked.push(performance.now());
    if (drawn) {
      gl = gl || document.getElementById('canvas').getContext('webgl2');
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      window.tlFrames.drawn.push(performance.now());
    }
    return raf(t => {
      window.tlFrames.shown.push(performance.now());
      cb(t);
    });
  };
}

async function firstSplashFrame(session) {
  const page = await session.page();
  await page.evaluateOnNewDocument(watchFrames, false);
  await page.goto(session.url({ fresh: 1 }));
  await page.waitForFunction(() => window.tlFrames.shown.length > 0, { timeout: 60000 });
  const ms = await page.evaluate(() => window.tlFrames.shown[0]);
  await page.close();
  return ms;
}

// Frames between the script's two printed lines: the median interval, the program's
// own part and, when `drawn`, the time until the GPU process had drawn the frame.
async function timedFrames(session, script, drawn) {
  const page = await session.page();
  await page.evaluateOnNewDocument(watchFrames, drawn);
  const marks = [];
  page.on('console', m => {
    if (m.text().startsWith('Time.frameCount')) marks.push(page.evaluate(() => performance.now()));
  });
  const status = await session.run(page, script, { fresh: 1 });
  if (status !== 0) throw new Error(script + ' ended with ' + status + '\n' + page.lines.join('\n'));
  const [from, to] = await Promise.all(marks);
  const f = await page.evaluate(() => window.tlFrames);
  await page.close();
  const intervals = [], work = [], cost = [];
  for (let i = 1; i < f.shown.length; ++i) {
    if (f.shown[i - 1] < from || f.shown[i] > to) continue;
    intervals.push(f.shown[i] - f.shown[i - 1]);
    work.push(f.asked[i] - f.shown[i - 1]);  // frame i was asked for when i-1's work ended
    if (drawn) cost.push(f.drawn[i] - f.shown[i - 1]);
  }
  return { frames: intervals.length, interval: median(intervals), work: median(work),
           cost: drawn ? median(cost) : NaN };
}

async function frameFigures(session, name, script) {
  const shown = await timedFrames(session, script, false);
  const drawn = await timedFrames(session, script, true);
  console.log(`${name} frame: median ${shown.interval.toFixed(1)} ms from frame to frame, ` +
              `${shown.work.toFixed(1)} ms of it the program's, over ${shown.frames} frames; ` +
              `drawn by the GPU process ${drawn.cost.toFixed(1)} ms after the frame began ` +
              `(median over ${drawn.frames} frames)`);
}

// --cost: only the busiest level's cost, for comparing two builds in turns, each
// page folder given by TL_WEB_DIST (see bench/README.md).
async function costOnly() {
  const session = await Session.start(__dirname);
  try {
    const drawn = await timedFrames(session, 'busiest.script', true);
    console.log(`busiest level cost: ${drawn.cost.toFixed(1)} ms (median over ${drawn.frames} frames)`);
  } finally {
    await session.close();
  }
}

(async () => {
  if (process.argv.includes('--cost')) return costOnly();
  const size = downloadSize();
  console.log(`download: ${(size.packed / 1e6).toFixed(2)} MB gzip -9 (${(size.raw / 1e6).toFixed(2)} MB raw)`);
  const session = await Session.start(__dirname);
  try {
    const starts = [];
    for (let i = 0; i < 5; ++i) starts.push(await firstSplashFrame(session));
    console.log(`first splash frame: median ${median(starts).toFixed(0)} ms of ${starts.map(s => s.toFixed(0)).join(', ')}`);
    await frameFigures(session, 'busiest level', 'busiest.script');
    await frameFigures(session, 'menu', 'menu.script');
  } finally {
    await session.close();
  }
})().catch(e => { console.error(e); process.exit(1); });
