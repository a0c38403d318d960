// The web build's tests: the game's page, served from build-web/dist/, in
// headless Chromium. Prints one line per check and exits non-zero when one
// fails.
//
//   node tools/web/test.mjs <dist folder> <chromium> <renders folder> [part]...
//
// runs every part, or those named: self-test (2), desktop (1, 3 to 5),
// phone (6).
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
// 7. On phones, played by touch: phone.mjs.
//
// The game's save file is read from the page's own file system, where the
// game keeps it (in IndexedDB underneath).

import { mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { Console, firstFrame, launch } from './browser.mjs';
import {
  drawn, frames, look, move, open as openPage, playButton, savedGame, settled, sounding, storedSave, until, SAVE,
} from './game_page.mjs';
import { phone } from './phone.mjs';
import { serve } from './serve.mjs';

const [dist, browserPath, renders, ...only] = process.argv.slice(2);
if (!dist || !browserPath || !renders || only.some((part) => !['self-test', 'desktop', 'phone'].includes(part))) {
  console.error('usage: node tools/web/test.mjs <dist folder> <chromium> <renders folder> [self-test|desktop|phone]...');
  process.exit(2);
}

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

const open = (browser, viewport, query) => openPage(browser, site, { viewport }, query);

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

// The run, its three parts side by side: the self-test, which takes
// longest, beside the desktop page's checks and players, and the phones'.
async function timed(name, run) {
  const started = Date.now();
  await run().catch((error) => check(false, `${name}: ${error.message}`));
  console.log(`web-test: ${name} took ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

const server = await serve(dist);
const site = `http://127.0.0.1:${server.address().port}`;
const browser = await launch(browserPath);
const parts = {
  'self-test': () => timed('self-test', () => selfTest(browser)),
  desktop: async () => {
    await timed('loading', () => loads(browser));
    await timed('portrait player', () => player(browser, { width: 720, height: 1280 }));
    await timed('landscape player', () => player(browser, { width: 1280, height: 720 }));
    await timed('closing', () => hidden(browser));
    await timed('two tabs', () => twoTabs(browser));
    await timed('own photo', () => ownPhoto(browser));
  },
  phone: () => phone({ browser, browserPath, server, site, renders, check, timed }),
};
try {
  await mkdir(join(renders, 'web'), { recursive: true });
  await Promise.all((only.length ? only : Object.keys(parts)).map((part) => parts[part]()));
} finally {
  await browser.close();
  server.close();
}
console.log(`web-test: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
