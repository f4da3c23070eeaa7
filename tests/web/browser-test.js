#!/usr/bin/env node
// The web build (build/web) in Debian's chromium, headless, from a loopback server with no
// special headers: a phone (390 x 844, pixel ratio 3, touch) reaches the table, Back closes the
// first start's board, a tap on a pair removes two cards and changes the score and moves
// labels, a reload resumes the same position, and with the server stopped a reload still
// starts the game (the service worker); a turned phone (844 x 390), a desktop (1280 x 800)
// played with the mouse and Esc, and a German browser are looked at too. Each scene's
// screenshot is saved, and a blank or black canvas fails.
//   Usage: browser-test.js [SITE] [SHOTS]
'use strict';
const fs = require('fs');
const path = require('path');
const { root, startServer, openBrowser, probe, waitFor, lookAt } = require('./WebDriver');

const site = path.resolve(process.argv[2] || path.join(root, 'build', 'web'));
const shots = path.resolve(process.argv[3] || path.join(root, 'build', 'web-test-shots'));
fs.mkdirSync(shots, { recursive: true });
let failures = 0;

async function scene(name, body) {
  try {
    await body();
    console.log(`ok   ${name}`);
  } catch (e) {
    ++failures;
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

function expect(condition, text) {
  if (!condition) throw new Error(text);
}

// Saves the screenshot and fails on a canvas that shows nothing.
async function shoot(page, file) {
  const png = await page.screenshot({ path: path.join(shots, file) });
  const look = lookAt(png);
  expect(look.dark < 0.9, `${file} is black (${Math.round(look.dark * 100)} % dark)`);
  expect(look.commonest < 0.97 && look.colours > 20, `${file} is blank (${look.colours} colours)`);
  return look;
}

const tableReady = (s) => s.table && s.ready && s.boards === 0;

// Closes the first start's board (how to play) with the browser's Back or with Esc, as a
// phone's back button would, once it has slid in.
async function uncover(page, useKey) {
  await waitFor(page, "the first start's board", (s) => s.table && s.boards > 0, 30000);
  for (let tries = 0; tries < 6; ++tries) {
    await page.waitForTimeout(700);
    if (useKey) await page.keyboard.press('Escape');
    else await page.goBack();
    const state = await waitFor(page, 'the board to close', (s) => s.boards === 0, 1500).catch(() => null);
    if (state) {
      // The board's fade ends a moment after it leaves the stack.
      await page.waitForTimeout(700);
      return waitFor(page, 'the table after Back', tableReady);
    }
  }
  throw new Error('Back did not close the board');
}

// Turns the stock until the hint names a pair (two pyramid cards, or the waste's top and a
// pyramid card); then taps them, as a player's finger (or the mouse) would, and waits for the
// two cards to leave.
async function playPair(page, tap) {
  // A King's hint names it twice.
  const isPair = (h) => h && h.second && (h.first.x !== h.second.x || h.first.y !== h.second.y);
  let state = await waitFor(page, 'the table', tableReady);
  for (let steps = 0; !isPair(state.hint) && steps < 40; ++steps) {
    // A King the hint names goes alone; otherwise the stock is turned.
    const target = state.hint ? state.hint.first : state.draw;
    expect(target, 'no draw button to turn the stock with');
    const movesBefore = state.moves;
    await tap(target);
    await waitFor(page, 'the step', (s) => s.moves !== movesBefore, 3000);
    state = await waitFor(page, 'the table after a step', tableReady);
  }
  expect(isPair(state.hint), `no pair after 40 turns and Kings (${JSON.stringify(state)})`);
  const before = state;
  // A tapped card that has one partner goes to it; otherwise it is picked and the partner's tap
  // pairs them.
  await tap(before.hint.first);
  const moved = await waitFor(page, 'the tap', (s) => s.moves !== before.moves, 1000).catch(() => null);
  if (!moved) await tap(before.hint.second);
  const cards = (s) => s.pyramid + s.stock + s.waste;
  let after = await waitFor(page, 'the pair to leave', (s) => tableReady(s) && cards(s) === cards(before) - 2, 8000);
  expect(after.moves === before.moves + 1, `moves ${before.moves} -> ${after.moves}`);
  // The labels follow within a few frames: the moves label counts the move, the score label
  // shows the new score (a pair earns 10 points or none, by where its cards lay).
  return waitFor(page, 'the labels to follow', (s) => s.movesLabel !== before.movesLabel &&
    s.movesLabel.includes(String(s.moves)) && s.scoreLabel.includes(String(s.score)), 3000);
}

const samePosition = (a, b) => a.pyramid === b.pyramid && a.stock === b.stock && a.waste === b.waste &&
  a.moves === b.moves && a.score === b.score;

(async () => {
  let server = await startServer(site);

  await scene('phone: portrait, touch, reload and offline', async () => {
    const { page, close } = await openBrowser('phone');
    const tap = (p) => page.touchscreen.tap(p.x, p.y);
    let stopped = false;
    try {
      await page.goto(server.url);
      await waitFor(page, 'the first start', (s) => s.table && s.boards > 0, 30000);
      await page.waitForTimeout(1500);
      await shoot(page, 'phone-first-start-board.png');
      await uncover(page, false);
      const dpr = await page.evaluate(() => document.getElementById('canvas').width / window.innerWidth);
      expect(Math.abs(dpr - 3) < 0.01, `the canvas draws ${dpr} pixels a CSS pixel, not 3`);
      await shoot(page, 'phone-table.png');
      const played = await playPair(page, tap);
      await page.waitForTimeout(500);
      await shoot(page, 'phone-after-pair.png');

      await page.reload();
      const resumed = await waitFor(page, 'the table after a reload', tableReady, 30000);
      expect(samePosition(resumed, played), `reload: ${JSON.stringify(resumed)} is not ${JSON.stringify(played)}`);
      await page.waitForTimeout(800);
      await shoot(page, 'phone-reloaded.png');

      await page.evaluate(() => navigator.serviceWorker.ready);
      await server.stop();
      stopped = true;
      await page.reload();
      const offline = await waitFor(page, 'the table offline', tableReady, 30000);
      expect(samePosition(offline, played), 'offline: not the same position');
      await page.waitForTimeout(800);
      await shoot(page, 'phone-offline.png');
    } finally {
      await close();
      if (stopped) server = await startServer(site);
    }
  });

  await scene('phone turned: landscape 844 x 390', async () => {
    const { page, close } = await openBrowser('landscape');
    try {
      await page.goto(server.url);
      await waitFor(page, 'the first start', (s) => s.table, 30000);
      await uncover(page, false);
      await page.waitForTimeout(800);
      await shoot(page, 'landscape-table.png');
      await playPair(page, (p) => page.touchscreen.tap(p.x, p.y));
    } finally {
      await close();
    }
  });

  await scene('desktop: 1280 x 800, mouse and Esc', async () => {
    const { page, close } = await openBrowser('desktop');
    try {
      await page.goto(server.url);
      await waitFor(page, 'the first start', (s) => s.table, 30000);
      await uncover(page, true);
      await playPair(page, (p) => page.mouse.click(p.x, p.y));
      await page.waitForTimeout(500);
      await shoot(page, 'desktop-table.png');
    } finally {
      await close();
    }
  });

  await scene('German browser: the first start speaks German', async () => {
    const { page, close } = await openBrowser('phone', { locale: 'de-DE' });
    try {
      await page.goto(server.url);
      await waitFor(page, 'the first start', (s) => s.table && s.boards > 0, 30000);
      await page.waitForTimeout(1500);
      await shoot(page, 'phone-german-board.png');
      await uncover(page, false);
      await page.waitForTimeout(500);
      await shoot(page, 'phone-german-table.png');
    } finally {
      await close();
    }
  });

  await server.stop();
  console.log(failures ? `${failures} browser scene(s) failed; screenshots in ${shots}` : `screenshots in ${shots}`);
  process.exit(failures ? 1 : 0);
})().catch((e) => {
  console.log(`FAIL ${e.stack}`);
  process.exit(1);
});
