// The page of build-web/dist in headless Chromium (Debian's, found on PATH), served
// from 127.0.0.1, with a folder of driver scripts beside it at /scripts/ (scripts/
// here for the tests, bench/web/ for the benchmarks).
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const dist = process.env.TL_WEB_DIST || path.join(root, 'build-web/dist');
const testScripts = path.join(__dirname, 'scripts');
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.script': 'text/plain',
};

// Files of the two folders only: the path is resolved and must stay inside.
function serve(scripts) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const [base, rel] = url.pathname.startsWith('/scripts/')
        ? [scripts, url.pathname.slice('/scripts/'.length)]
        : [dist, url.pathname === '/' ? 'index.html' : url.pathname.slice(1)];
    const file = path.resolve(base, decodeURIComponent(rel));
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) { /* the next name */ }
  }
  throw new Error('no chromium on PATH (scripts/setup --web installs it)');
}

async function launch() {
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required'];
  // Chromium's sandbox refuses to start as root; only then is it left out.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium(), headless: true, args,
                            defaultViewport: { width: 1280, height: 720, deviceScaleFactor: 1 } });
}

class Session {
  // `scripts`: the folder served at /scripts/ (the tests' own unless given).
  static async start(scripts = testScripts) {
    const s = new Session();
    s.server = await serve(scripts);
    s.base = `http://127.0.0.1:${s.server.address().port}/`;
    s.browser = await launch();
    return s;
  }

  async page() {
    const page = await this.browser.newPage();
    page.lines = [];
    page.on('console', m => page.lines.push(m.text()));
    page.on('pageerror', e => page.lines.push('pageerror: ' + e.message));
    return page;
  }

  url(params) {
    return this.base + 'index.html?' + new URLSearchParams(params).toString();
  }

  // Opens the page with `script` and resolves with its exit status once the title says it.
  async run(page, script, params = {}, timeoutMs = 120000) {
    await page.goto(this.url({ script: '/scripts/' + script, seed: 7, ...params }));
    return this.exitOf(page, timeoutMs);
  }

  async exitOf(page, timeoutMs = 120000) {
    await page.waitForFunction(() => /^tightline exit \d+$/.test(document.title),
                               { timeout: timeoutMs, polling: 100 });
    const title = await page.title();
    return Number(title.split(' ')[2]);
  }

  // Resolves when a console line starting with `text` has been logged.
  async line(page, text, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    while (!page.lines.some(l => l.startsWith(text))) {
      if (Date.now() > end) throw new Error(`no console line "${text}":\n${page.lines.join('\n')}`);
      await new Promise(r => setTimeout(r, 20));
    }
  }

  async close() {
    if (this.browser) await this.browser.close();
    if (this.server) this.server.close();
  }
}

// Distinct colours on the canvas, counted on a coarse grid.
async function canvasColours(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    const g = copy.getContext('2d');
    g.drawImage(c, 0, 0);
    const data = g.getImageData(0, 0, copy.width, copy.height).data;
    const seen = new Set();
    for (let y = 0; y < copy.height; y += 8)
      for (let x = 0; x < copy.width; x += 8) {
        const i = (y * copy.width + x) * 4;
        seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      }
    return seen.size;
  });
}

module.exports = { Session, canvasColours };
