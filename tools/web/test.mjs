// The web build's tests: the game's page, served from build-web/dist/, in
// headless Chromium. Prints one line per check and exits non-zero when one
// fails.
//
//   node tools/web/test.mjs <dist folder> <chromium> <renders folder>
//
// 1. The page loads and draws its first menu frame with no console error;
//    no music plays before the first input, and music plays after a key.
// 2. ?autotest&seed=15 runs the game's self-test in the page: its log on the
//    console passes every check and ends "exit code 0", and it writes its 19
//    screenshots, which are copied out of the page's file system into
//    <renders>/web/ (the self-test writes them to /renders/game/ there).
// 3. A scripted player, in a 720 × 1280 portrait page and again in a
//    1280 × 720 landscape one: clicks Play, slides tiles with the arrow keys
//    and by clicking a tile, reloads the page, and finds the same game
//    kept: the stored save has the same picture, board and moves, and
//    Continue (Enter) resumes it where it was; H shows a hint, counted in
//    the save.
// 4. A page being closed (reloaded) saves the game's time as it goes and
//    the save reaches IndexedDB.
// 5. Two tabs of the game at once, each playing: the stored save is whole
//    and is the one of the tab that saved last.
// 6. A photo picked in the page's file picker is framed (Enter) and kept
//    in the save folder.
//
// The game's save file is read from the page's own file system, where the
// game keeps it (in IndexedDB underneath).

import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { Console, WAIT_MS, firstFrame, launch } from './browser.mjs';
import { serve } from './serve.mjs';

const [dist, browserPath, renders] = process.argv.slice(2);
if (!dist || !browserPath || !renders) {
  console.error('usage: node tools/web/test.mjs <dist folder> <chromium> <renders folder>');
  process.exit(2);
}

const SAVE = '/libsdl/varlo-quendra-15/save.json';
const SHOTS = 19;
// The self-test plays some 60 s of game time at a fixed 1/30 s a frame,
// each frame drawn in full: minutes on a slow machine's software renderer.
const SELF_TEST_MS = 900000;

let passed = 0;
let failed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  ok ? ++passed : ++failed;
  return ok;
}

// The save file as the game last wrote it, or null.
function readSave(page) {
  return page.evaluate((path) => {
    if (!Module.FS.analyzePath(path).exists) return null;
    return JSON.parse(Module.FS.readFile(path, { encoding: 'utf8' }));
  }, SAVE);
}

// Polls fn (async) until it returns something truthy; rejects after WAIT_MS.
async function until(fn, what) {
  const end = Date.now() + WAIT_MS;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > end) throw new Error(`${what}: not within ${WAIT_MS / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Pixel work on screenshots, done in the browser (its own PNG decoder, and
// no pixels copied out): 'gold' finds the middle of the widest band of the
// interface's gold, the Play button (wider than the selected size button
// and the logo's orange); 'patches' finds the bounding boxes of the patches
// of pixels that differ between two pictures, largest first (a tile that
// slid and the cell it left, each a patch of its own where the groove
// between them did not change; small ones elsewhere, such as the clock's
// digits).
function look(page, what, pngs) {
  return page.evaluate(async ({ what, images }) => {
    const pictures = [];
    for (const b64 of images) {
      const image = new Image();
      image.src = `data:image/png;base64,${b64}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      pictures.push({ width: image.width, height: image.height,
                      data: context.getImageData(0, 0, image.width, image.height).data });
    }
    const { width, height, data } = pictures[0];
    if (what === 'gold') {
      const gold = (i) => data[i] > 230 && data[i + 1] > 180 && data[i + 1] < 225 && data[i + 2] > 80 && data[i + 2] < 150;
      let best = { run: 0 };
      for (let y = 0; y < height; y += 2) {
        let start = -1;
        for (let x = 0; x <= width; ++x) {
          const on = x < width && gold((y * width + x) * 4);
          if (on && start < 0) start = x;
          if (!on && start >= 0) {
            if (x - start > best.run * 1.05) best = { run: x - start, x: (start + x) / 2, top: y, bottom: y };
            else if (x - start >= best.run * 0.95 && Math.abs((start + x) / 2 - best.x) < 4) best.bottom = y;
            start = -1;
          }
        }
      }
      return best.run > 0 ? { x: best.x, y: (best.top + best.bottom) / 2 } : null;
    }
    const other = pictures[1].data;
    const changed = new Uint8Array(width * height);
    for (let i = 0; i < width * height; ++i) {
      const d = Math.max(Math.abs(data[i * 4] - other[i * 4]), Math.abs(data[i * 4 + 1] - other[i * 4 + 1]),
                         Math.abs(data[i * 4 + 2] - other[i * 4 + 2]));
      changed[i] = d > 40 ? 1 : 0;
    }
    const boxes = [];
    const seen = new Uint8Array(width * height);
    const stack = new Int32Array(width * height);
    for (let start = 0; start < width * height; ++start) {
      if (!changed[start] || seen[start]) continue;
      const box = { left: width, right: 0, top: height, bottom: 0, size: 0 };
      let top = 0;
      stack[top++] = start;
      seen[start] = 1;
      while (top > 0) {
        const i = stack[--top];
        const x = i % width, y = (i - x) / width;
        box.size++;
        box.left = Math.min(box.left, x); box.right = Math.max(box.right, x);
        box.top = Math.min(box.top, y); box.bottom = Math.max(box.bottom, y);
        for (const n of [x > 0 ? i - 1 : -1, x < width - 1 ? i + 1 : -1, i - width, i + width]) {
          if (n < 0 || n >= width * height || seen[n] || !changed[n]) continue;
          seen[n] = 1;
          stack[top++] = n;
        }
      }
      boxes.push(box);
    }
    return boxes.sort((a, b) => b.size - a.size).slice(0, 8);
  }, { what, images: pngs.map((p) => p.toString('base64')) });
}

// The frames the game has drawn so far (its VQ_TIMINGS file, which every
// page is opened with).
function drawn(page) {
  return page.evaluate(() => Module.FS.readFile('/timings.txt', { encoding: 'utf8' }).split('\n').length);
}

// A screenshot once nothing moves on the board: a busy scene draws at every
// animation frame, an idle one at most at its clock's next second, so four
// animation frames without a frame drawn are a still picture.
async function settled(page) {
  return until(async () => {
    const before = await drawn(page);
    await frames(page);
    await frames(page);
    return (await drawn(page)) === before ? page.screenshot() : null;
  }, 'a still board');
}

// Where the Play button is, once two screenshots in a row agree on it (the
// menu's items come in one after another; its attract board never stops).
async function playButton(page) {
  let last = null;
  return until(async () => {
    const found = await look(page, 'gold', [await page.screenshot()]);
    const same = found && last && Math.abs(found.x - last.x) < 2 && Math.abs(found.y - last.y) < 2;
    last = found;
    return same ? found : null;
  }, 'the Play button');
}

async function open(browser, viewport, query = '') {
  const context = await browser.newContext({ viewport });
  await context.addInitScript(() => { window.gameEnvironment = { VQ_TIMINGS: '/timings.txt' }; });
  const page = await context.newPage();
  const log = new Console(page);
  await page.goto(`${site}/${query}`);
  await firstFrame(page);
  return { context, page, log };
}

// What Emscripten's OpenAL (on WebAudio) is doing now: the music, which
// streams, apart from the one-shots; and the state of its audio context.
function sounding(page) {
  return page.evaluate(() => {
    const context = AL.currentCtx;
    const playing = Object.values(context?.sources ?? {}).filter((source) => source.state === 0x1012);
    return { music: playing.filter((source) => source.type === 0x1029).length, audio: context?.audioCtx?.state ?? 'none' };
  });
}

async function loads(browser) {
  const { context, page, log } = await open(browser, { width: 720, height: 1280 });
  await playButton(page);
  check(log.errors.length === 0, `the page draws its menu with no console error${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  // The menu's music is in once every later file is (the page's own list).
  await until(() => page.evaluate(() => performance.getEntriesByType('resource').length >= 3 + Module.laterFiles.length),
    'the later files');
  await frames(page);
  const before = await sounding(page);
  // Headless Chromium lets the audio context run at once, where a browser's
  // window would hold it until a gesture; the game's own rule is the music's.
  check(before.music === 0, `no music before the first input (${before.music} tracks playing)`);
  await page.keyboard.press('Shift');
  const after = await until(async () => {
    const now = await sounding(page);
    return now.music > 0 && now.audio === 'running' ? now : null;
  }, 'music after a key');
  check(after.music === 1, `music plays after the first key (${after.music} track, audio ${after.audio})`);
  await context.close();
}

async function selfTest(browser) {
  const { context, page, log } = await open(browser, { width: 720, height: 1280 }, '?autotest&seed=15');
  const exit = await log.wait(/^exit code (\d+)$/, 'exit code', 0, SELF_TEST_MS);
  const results = log.lines.filter((l) => /^(ok|FAIL) {1,3}/.test(l));
  const failures = results.filter((l) => l.startsWith('FAIL'));
  const shotLines = log.lines.filter((l) => l.startsWith('shot '));
  check(exit[1] === '0', `the self-test in the page ends with exit code 0 (${exit[1]})`);
  check(results.length > 0 && failures.length === 0,
    `the self-test passes all its ${results.length} checks${failures.length ? `: ${failures.join(' | ')}` : ''}`);
  // Out of the page's file system as base64, a file at a time.
  const names = await page.evaluate(() => Module.FS.readdir('/renders/game').filter((n) => n.endsWith('.png')).sort());
  const out = join(renders, 'web');
  const files = [];
  for (const name of names) {
    const b64 = await page.evaluate((path) => {
      const bytes = Module.FS.readFile(path);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }, `/renders/game/${name}`);
    const bytes = Buffer.from(b64, 'base64');
    await writeFile(join(out, name), bytes);
    files.push(bytes);
  }
  const pngs = files.filter((bytes) => bytes.subarray(1, 4).toString('latin1') === 'PNG');
  check(shotLines.length === SHOTS && pngs.length === SHOTS,
    `it writes its ${SHOTS} screenshots (${shotLines.length} logged, ${pngs.length} PNG files, copied to ${out})`);
  check(log.errors.length === 0, `the self-test page logs no console error${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  await context.close();
}

// The saved unfinished game, and where its hole is.
async function savedGame(page) {
  const current = (await readSave(page))?.current;
  if (!current?.puzzle?.cells) return null;
  const { n, cells, moves } = current.puzzle;
  return { ...current, moves, n, hole: cells.indexOf(n * n - 1) };
}

// Resolves once the page has run two more animation frames: the game's own
// frame in the first has handled any input sent before.
function frames(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Presses keys in turn, one press a frame, until the saved game's moves
// differ from before (at least two of the four arrows always have a tile to
// move; while the board drops in, none moves); the game as saved then.
async function move(page, before, keys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown']) {
  let turn = 0;
  return until(async () => {
    await page.keyboard.press(keys[turn++ % keys.length]);
    await frames(page);
    const game = await savedGame(page);
    return game && game.moves !== before ? game : null;
  }, 'a move by the arrow keys');
}

async function player(browser, viewport) {
  const shape = `${viewport.width}x${viewport.height}`;
  const { context, page, log } = await open(browser, viewport);
  const play = await playButton(page);
  await page.mouse.click(play.x, play.y);
  // The shuffle lands before the board takes moves: the first move is the
  // first arrow press that the saved game shows.
  let game = await move(page, undefined);
  const first = game.moves;
  for (let i = 0; i < 3; ++i) game = await move(page, game.moves);
  check(game.moves === first + 3, `${shape}: Play starts a game and arrow keys slide its tiles (${game.moves} moves saved)`);

  // The tile one more arrow slides is then where the hole was, in the half
  // of the changed patch on the side the hole came from: a click there
  // sends it back.
  const before = await settled(page);
  const from = game;
  game = await move(page, from.moves);
  const after = await settled(page);
  // The tile's patches and the cell's, or one patch of both: those near
  // the largest, not the move count's digits elsewhere.
  const patches = await look(page, 'patches', [before, after]);
  const [largest] = patches;
  const reach = 2 * Math.hypot(largest.right - largest.left, largest.bottom - largest.top);
  const centre = (p) => [(p.left + p.right) / 2, (p.top + p.bottom) / 2];
  const patch = patches.filter((p) => p.size >= largest.size / 10 &&
      Math.hypot(centre(p)[0] - centre(largest)[0], centre(p)[1] - centre(largest)[1]) < reach)
    .reduce((a, b) => ({
      left: Math.min(a.left, b.left), right: Math.max(a.right, b.right),
      top: Math.min(a.top, b.top), bottom: Math.max(a.bottom, b.bottom),
    }));
  const step = game.hole - from.hole;  // +1: the hole went right, +n: down
  const horizontal = Math.abs(step) === 1;
  const [x0, x1, y0, y1] = [patch.left, patch.right, patch.top, patch.bottom];
  const x = horizontal ? (step > 0 ? x0 + (x1 - x0) / 4 : x1 - (x1 - x0) / 4) : (x0 + x1) / 2;
  const y = horizontal ? (y0 + y1) / 2 : (step > 0 ? y0 + (y1 - y0) / 4 : y1 - (y1 - y0) / 4);
  await page.mouse.click(x, y);
  const clicked = await until(async () => {
    const now = await savedGame(page);
    return now && now.moves !== game.moves ? now : null;
  }, 'a move by a click').catch(async (error) => {
    // What the click was aimed by, for whoever looks into it.
    await writeFile(join(renders, 'web', `click_${shape}_before.png`), before);
    await writeFile(join(renders, 'web', `click_${shape}_after.png`), after);
    throw new Error(`${error.message} (clicked ${x.toFixed(0)}, ${y.toFixed(0)}; patches ${JSON.stringify(patches)})`);
  });
  check(clicked.moves === game.moves + 1 && clicked.hole === from.hole,
    `${shape}: a click on the tile beside the hole slides it back (${clicked.moves} moves saved)`);
  game = clicked;

  // The page is closed as a player would leave it, then opened again.
  await page.reload();
  await firstFrame(page);
  const kept = await savedGame(page);
  check(kept?.key === game.key && JSON.stringify(kept.puzzle) === JSON.stringify(game.puzzle) && kept.time >= game.time,
    `${shape}: after a reload the stored game is the one left (${game.key}, ${game.moves} moves, ${game.time.toFixed(2)} s at the last move, ${kept?.time?.toFixed(2)} s kept)`);
  await playButton(page);
  await page.keyboard.press('Enter');
  const resumed = await move(page, kept.moves);
  check(resumed.key === kept.key && resumed.moves === kept.moves + 1 && resumed.time >= kept.time,
    `${shape}: Continue resumes it: the next move is move ${resumed.moves} of ${resumed.key}`);
  // A hint: the page has the solver's tables once they have arrived, and
  // the saved game counts the hint as soon as it shows.
  await page.keyboard.press('h');
  const hinted = await until(async () => {
    await frames(page);
    const now = await savedGame(page);
    return now?.hints >= 1 ? now : null;
  }, 'a hint');
  check(hinted.hints === 1 && hinted.moves === resumed.moves,
    `${shape}: H shows a hint, counted in the saved game (${hinted.hints} hint, best possible ${hinted.best ?? 'not yet known'})`);
  await page.screenshot({ path: join(renders, 'web', `player_${shape}.png`) });
  check(log.errors.length === 0, `${shape}: no console error while playing${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  await context.close();
}

// The save file as stored in IndexedDB (IDBFS keeps a file whole in one
// record of its database, named after the mounted folder), or null.
function storedSave(page) {
  return page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open(path.substring(0, path.lastIndexOf('/')));
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(path);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        open.result.close();
        resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
      };
    };
  }), SAVE);
}

async function hidden(browser) {
  const { context, page, log } = await open(browser, { width: 720, height: 1280 });
  await page.mouse.click(...Object.values(await playButton(page)));
  const game = await move(page, undefined);
  // The move saved and stored the time it was made at. Once the game has
  // drawn another frame (its clock's readout), its time has gone on, and
  // only a save as the page goes away brings that into the store.
  await until(async () => (await storedSave(page))?.current?.time === game.time, 'the move stored');
  const frames = await drawn(page);
  await until(async () => (await drawn(page)) > frames, 'a frame after the move');
  await page.reload();
  await firstFrame(page);
  const stored = await storedSave(page);
  check(stored?.current?.puzzle?.moves === game.moves && stored.current.time > game.time,
    `a page closed (reloaded) stores the game as it goes (${game.time.toFixed(2)} s at the move, ${stored?.current?.time?.toFixed(2)} s stored)`);
  check(log.errors.length === 0, `no console error around the reload${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  await context.close();
}

async function twoTabs(browser) {
  const context = await browser.newContext({ viewport: { width: 720, height: 1280 } });
  const tabs = [];
  for (let i = 0; i < 2; ++i) {
    const page = await context.newPage();
    const log = new Console(page);
    await page.goto(`${site}/`);
    await firstFrame(page);
    await page.mouse.click(...Object.values(await playButton(page)));
    // Its game is on once it has saved it.
    await move(page, undefined);
    tabs.push({ page, log });
  }
  // Turns: the first tab moves, then the second, twice over; the second
  // saves last.
  let last = null;
  for (let round = 0; round < 2; ++round) {
    for (const { page } of tabs) {
      last = await move(page, (await savedGame(page)).moves);
      await until(async () => JSON.stringify((await storedSave(page))?.current?.puzzle) === JSON.stringify(last.puzzle),
        'the move stored');
    }
  }
  const third = await context.newPage();
  await third.goto(`${site}/`);
  await firstFrame(third);
  const seen = await savedGame(third);
  check(seen !== null && JSON.stringify(seen.puzzle) === JSON.stringify(last.puzzle),
    `two tabs: a third one loads the save of the tab that saved last, whole (${seen?.moves} moves)`);
  const errors = tabs.flatMap(({ log }) => log.errors);
  check(errors.length === 0, `two tabs: no console error${errors.length ? `: ${errors.join(' | ')}` : ''}`);
  await context.close();
}

// The run, its two halves side by side: the self-test, which takes longest,
// beside the loading check and the players.
// A photo of the player's own, picked in the page's file picker (the file
// input the gallery's "+" opens): framed with Enter, the centred square, it
// is kept in the save folder as a full picture, a thumbnail and its record.
async function ownPhoto(browser) {
  const { context, page, log } = await open(browser, { width: 720, height: 1280 });
  await playButton(page);
  await page.setInputFiles('input[type=file]', join(dist, 'assets/photos/forest.jpg'));
  await until(() => page.evaluate(() => Module.FS.analyzePath('/picked').exists), 'the picked file in the page');
  // The frame opens once the photo is read; Enter then keeps the square.
  for (let i = 0; i < 10; ++i) await frames(page);
  await page.screenshot({ path: join(renders, 'web', 'photo_frame.png') });
  await page.keyboard.press('Enter');
  const kept = await until(() => page.evaluate((dir) => {
    if (!Module.FS.analyzePath(dir).exists) return null;
    const names = Module.FS.readdir(dir).filter((n) => n !== '.' && n !== '..');
    return names.some((n) => n.endsWith('.json')) ? names : null;
  }, SAVE.replace('save.json', 'photos')), 'the photo kept');
  check(kept.length === 3, `a photo picked in the page is framed and kept (${kept.join(', ')})`);
  for (let i = 0; i < 10; ++i) await frames(page);
  await page.screenshot({ path: join(renders, 'web', 'photo_gallery.png') });
  check(log.errors.length === 0, `no console error around the photo${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  await context.close();
}

async function timed(name, run) {
  const started = Date.now();
  await run().catch((error) => check(false, `${name}: ${error.message}`));
  console.log(`web-test: ${name} took ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

const server = await serve(dist);
const site = `http://127.0.0.1:${server.address().port}`;
const browser = await launch(browserPath);
try {
  await mkdir(join(renders, 'web'), { recursive: true });
  await Promise.all([
    timed('self-test', () => selfTest(browser)),
    (async () => {
      await timed('loading', () => loads(browser));
      await timed('portrait player', () => player(browser, { width: 720, height: 1280 }));
      await timed('landscape player', () => player(browser, { width: 1280, height: 720 }));
      await timed('closing', () => hidden(browser));
      await timed('two tabs', () => twoTabs(browser));
      await timed('own photo', () => ownPhoto(browser));
    })(),
  ]);
} finally {
  await browser.close();
  server.close();
}
console.log(`web-test: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
