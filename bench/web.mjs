// The page's side of bench/web.sh: opens the game's page from
// build-web/dist/ in headless Chromium (SwiftShader) and prints its figures,
// one "name value" line each, for web.sh to set against the desktop's:
//
//   first-frame-ms         navigation start to the first menu frame drawn
//                          (the median of three fresh pages)
//   first-frame-main-ms    the program's script arrived to that frame (VQ_TIMINGS)
//   first-frame-bytes      bytes transferred until then (as sent: gzip)
//   total-bytes            bytes transferred once every later file is in
//   wasm-bytes, wasm-gzip-bytes   game.wasm as built and as served
//   slide-ms-per-frame     wall time per frame of a 4×4 game whose tiles
//                          slide all the time (an arrow every 0.1 s for 4 s):
//                          the frame's whole cost, the GPU's work included
//   slide-draw-ms          the median time to draw one of those frames
//                          (VQ_TIMINGS "frame" lines: in a browser, what the
//                          GL calls cost the program, the GPU's work apart)
//   slide-frames           how many frames that is
//   idle-frames            frames drawn in 10 s of the same game left alone
//   selftest-frame-ms      wall time per frame of ?autotest&seed=15, every
//                          frame drawn in full
//
//   node bench/web.mjs <dist folder> <chromium>
// Asserts nothing.

import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Console, firstFrame, launch } from '../tools/web/browser.mjs';
import { serve } from '../tools/web/serve.mjs';

const [dist, browserPath] = process.argv.slice(2);
const TIMINGS = '/timings.txt';
const SLIDES = 40;
const SLIDE_GAP_MS = 100;
const STARTS = 3;

const print = (name, value) => console.log(`${name} ${value}`);
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;

// The page, with the game's timings file asked for.
async function open(browser, query = '') {
  const context = await browser.newContext({ viewport: { width: 720, height: 1280 } });
  await context.addInitScript((file) => { window.gameEnvironment = { VQ_TIMINGS: file }; }, TIMINGS);
  const page = await context.newPage();
  const log = new Console(page);
  await page.goto(`${site}/${query}`);
  await firstFrame(page);
  return { context, page, log };
}

const timings = (page) => page.evaluate((file) => Module.FS.readFile(file, { encoding: 'utf8' }).split('\n'), TIMINGS);
const frameTimes = (lines) => lines.filter((l) => l.startsWith('frame ')).map((l) => Number(l.split(' ')[1]));

// Bytes as they came over the wire: the page itself and every resource
// whose response had ended by `until` (all of them when not given).
function transferred(page, until = Infinity) {
  return page.evaluate((end) => {
    const [nav] = performance.getEntriesByType('navigation');
    return performance.getEntriesByType('resource').filter((r) => r.responseEnd <= end)
      .reduce((sum, r) => sum + r.transferSize, nav.transferSize);
  }, until);
}

const savedMoves = (page) => page.evaluate(() => {
  const path = '/libsdl/varlo-quendra-15/save.json';
  if (!Module.FS.analyzePath(path).exists) return -1;
  return JSON.parse(Module.FS.readFile(path, { encoding: 'utf8' })).current?.puzzle?.moves ?? -1;
});

async function startUp(browser) {
  const { context, page } = await open(browser);
  const shown = await page.evaluate(() => performance.getEntriesByName('vq-first-frame')[0].startTime);
  // The game stamps its first frame with the wall clock: counted here from
  // the moment its script had arrived.
  const main = (await timings(page)).find((l) => l.startsWith('first-frame '));
  const scriptIn = await page.evaluate(() => performance.timeOrigin +
    performance.getEntriesByType('resource').find((e) => e.name.endsWith('/game.js')).responseEnd);
  return { context, page, shown, main: Number(main?.split(' ')[1]) - scriptIn };
}

async function startUpAndPlay(browser) {
  const starts = [];
  for (let i = 0; i < STARTS - 1; ++i) {
    const start = await startUp(browser);
    starts.push(start);
    await start.context.close();
  }
  const last = await startUp(browser);
  starts.push(last);
  const { context, page, shown } = last;
  print('first-frame-ms', median(starts.map((s) => s.shown)).toFixed(0));
  print('first-frame-main-ms', median(starts.map((s) => s.main)).toFixed(0));
  print('first-frame-bytes', await transferred(page, shown));
  const later = await page.evaluate(() => Module.laterFiles.length);
  // game.js, game.wasm and game.data, then every later file.
  await page.waitForFunction((n) => performance.getEntriesByType('resource').length >= n, 3 + later,
    { timeout: 120000 });
  print('total-bytes', await transferred(page));

  // A 4×4 game: Enter in the menu; its first move ends the shuffle's wait.
  await page.keyboard.press('Enter');
  const keys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown'];
  for (let turn = 0; (await savedMoves(page)) < 1; ++turn) {
    await page.keyboard.press(keys[turn % 4]);
    await wait(100);
  }
  const before = (await timings(page)).length;
  const started = Date.now();
  for (let i = 0; i < SLIDES; ++i) {
    await page.keyboard.press(keys[i % 4]);
    await wait(SLIDE_GAP_MS);
  }
  const slides = frameTimes((await timings(page)).slice(before));
  print('slide-ms-per-frame', ((Date.now() - started) / slides.length).toFixed(1));
  print('slide-draw-ms', median(slides).toFixed(2));
  print('slide-frames', slides.length);
  await wait(1000);
  const idle = (await timings(page)).length;
  await wait(10000);
  print('idle-frames', (await timings(page)).length - idle);
  await context.close();
}

async function selfTest(browser) {
  const { context, page, log } = await open(browser, '?autotest&seed=15');
  const started = Date.now();
  await log.wait(/^exit code/, 'exit code', 0, 900000);
  const frames = frameTimes(await timings(page)).length + 1;
  print('selftest-frame-ms', ((Date.now() - started) / frames).toFixed(1));
  await context.close();
}

const wasm = await readFile(join(dist, 'game.wasm'));
print('wasm-bytes', wasm.length);
print('wasm-gzip-bytes', gzipSync(wasm, { level: 9 }).length);
const server = await serve(dist);
const site = `http://127.0.0.1:${server.address().port}`;
const browser = await launch(browserPath);
try {
  await startUpAndPlay(browser);
  await selfTest(browser);
} finally {
  await browser.close();
  server.close();
}
