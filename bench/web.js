#!/usr/bin/env node
// make bench-web: the web build's figures, printed (never asserted):
//   - download size, gzipped, of the page, the module and its data (goal: 3.5 MB or less);
//   - load to a table that takes a tap, from the loopback server, first visit and return
//     visit (goal: 1.0 s or less);
//   - frames per second while the deal's cards fly (goal: 60);
//   - memory at rest: the module's heap and the page's JavaScript heap (goal: 64 MB or less).
//   Usage: web.js [SITE]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { root, startServer, openBrowser, probe, waitFor } = require('../tests/web/WebDriver');

const site = path.resolve(process.argv[2] || path.join(root, 'build', 'web'));
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

function sizes() {
  const page = ['index.html', 'pyramid.js', 'pyramid.wasm', 'pyramid.data'];
  const rest = ['pyramid-solver-worker.js', 'pyramid-solver-worker.wasm', 'sw.js', 'manifest.webmanifest'];
  const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  for (const f of [...page, ...rest]) {
    const raw = fs.statSync(path.join(site, f)).size;
    console.log(`  ${f.padEnd(28)} ${mb(raw).padStart(9)}  gzipped ${mb(gz(f)).padStart(9)}`);
  }
  const total = page.reduce((sum, f) => sum + gz(f), 0);
  const all = [...page, ...rest].reduce((sum, f) => sum + gz(f), 0);
  console.log(`download, gzipped: page + module + data ${mb(total)} (goal 3.5 MB); with the worker ${mb(all)}`);
}

// Counts animation frames for a second while the deal's cards fly.
const countFrames = (page) => page.evaluate(() => new Promise((done) => {
  let frames = 0;
  const start = performance.now();
  const tick = () => { ++frames; if (performance.now() - start < 1000) requestAnimationFrame(tick); else done(frames); };
  requestAnimationFrame(tick);
}));

(async () => {
  sizes();
  const server = await startServer(site);
  const { page, close } = await openBrowser('phone');
  try {
    let start = Date.now();
    await page.goto(server.url);
    await waitFor(page, 'the table', (s) => s.table && s.ready, 30000);
    console.log(`first visit: load to the table ${Date.now() - start} ms (the first start's board opens on it)`);
    const fps = await countFrames(page);
    console.log(`frames while the deal's cards fly: ${fps} a second (goal 60)`);
    await waitFor(page, 'the board', (s) => s.boards > 0, 10000);
    await page.waitForTimeout(1000);
    await page.goBack();
    await waitFor(page, 'the table', (s) => s.table && s.ready && s.boards === 0, 10000);
    await page.waitForTimeout(3000);
    const memory = await page.evaluate(() => ({
      heap: window.Module.HEAP8.length,
      js: performance.memory ? performance.memory.usedJSHeapSize : 0,
    }));
    console.log(`memory at rest: module heap ${mb(memory.heap)}, JavaScript heap ${mb(memory.js)} (goal 64 MB)`);
    start = Date.now();
    await page.reload();
    await waitFor(page, 'the table', (s) => s.table && s.ready && s.boards === 0, 30000);
    console.log(`return visit (service worker, saved game): load to a table that takes a tap ${Date.now() - start} ms (goal 1000 ms)`);
  } finally {
    await close();
    await server.stop();
  }
})().catch((e) => { console.log(e.stack); process.exit(1); });
