// What the browser tests and the web bench share: a loopback server on build/web, Debian's
// chromium driven by playwright-core, the game's probe (pyramidProbe in src/web/WebProbe.cpp),
// and a look at the canvas's pixels.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');

// Serves the folder on 127.0.0.1 (any free port) with scripts/serve-web.js; stop() ends the
// server and resolves once its port is free again.
function startServer(folder, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(root, 'scripts', 'serve-web.js'), folder, String(port)],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    const exited = new Promise((done) => child.on('exit', done));
    // A test that stops early leaves no server behind.
    process.on('exit', () => child.kill());
    child.stdout.on('data', (chunk) => {
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (found) resolve({ url: found[0], port: Number(found[1]), stop: () => { child.kill(); return exited; } });
    });
    child.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// A browser profile of its own (its IndexedDB and service worker live there), as a phone,
// a turned phone or a desktop.
const devices = {
  phone: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  landscape: { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  desktop: { viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};

async function openBrowser(device, options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pyramid-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'],
    locale: options.locale || 'en-US',
    ...devices[device],
  });
  const page = context.pages()[0] || (await context.newPage());
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  page.on('console', (m) => { if (process.env.PYRAMID_WEB_VERBOSE) console.log('  page:', m.text()); });
  return { context, page, close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); } };
}

async function probe(page) {
  return page.evaluate(() => {
    const m = window.Module;
    if (!m || !m._pyramidProbe || !m.UTF8ToString) return null;
    try { return JSON.parse(m.UTF8ToString(m._pyramidProbe())); } catch (e) { return null; }
  });
}

async function waitFor(page, what, test, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const state = await probe(page).catch(() => null);
    if (state && test(state)) return state;
    if (page.errors.length) throw new Error(`${what}: the page failed: ${page.errors[0]}`);
    if (Date.now() > end) throw new Error(`${what}: not within ${timeoutMs} ms (last: ${JSON.stringify(state)})`);
    await page.waitForTimeout(100);
  }
}

// A PNG's pixels (8-bit RGB or RGBA, not interlaced, as chromium writes them).
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const q = a + b - c, pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (v + p) & 255;
    }
  }
  return { width, height, channels, pixels };
}

// How the picture looks: the share of the commonest colour and of near-black pixels.
function lookAt(png) {
  const { width, height, channels, pixels } = decodePng(png);
  const counts = new Map();
  let dark = 0, n = 0;
  for (let y = 0; y < height; y += 4) {
    for (let x = 0; x < width; x += 4) {
      const i = (y * width + x) * channels;
      const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
      if (r + g + b < 30) ++dark;
      const key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
      counts.set(key, (counts.get(key) || 0) + 1);
      ++n;
    }
  }
  const commonest = Math.max(...counts.values());
  return { width, height, commonest: commonest / n, dark: dark / n, colours: counts.size };
}

module.exports = { root, startServer, openBrowser, probe, waitFor, lookAt };
