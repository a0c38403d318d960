// The web build's tests on phones: the game's page in headless Chromium's
// phone emulation (a phone's viewport at its pixel ratio, touch, a mobile
// browser), under a notch and a home bar (the safe area's insets, set as the
// phone would report them), played with the finger. test.mjs runs them
// beside its own and counts the checks.
//
// 1. The first screen of two phones, 390 × 844 CSS pixels at 3 pixels each
//    and 412 × 915 at 2.625: drawn at the phone's full resolution, laid out
//    as the desktop's window is, 720 units across, so that nothing is cut
//    and the smallest text (15 units) is 7.5 CSS pixels or more; the Play
//    button whole inside the safe area.
// 2. A whole 3×3 game, to the solved sheet, by touch: a tap on the 3×3 chip
//    and on Play; touch swipes slide tiles, and a tap on a tile slides it
//    back; a second finger on the glass moves nothing more; a few slides in
//    the phone turns to landscape, the game lays itself out again and play
//    goes on. Each slide and the solve vibrate the phone.
// 3. Hidden (the player switches apps): the game pauses, its save reaches
//    IndexedDB at once with the time as it went on, and the sound stops;
//    shown, the sound comes back. The browser's back closes the pause
//    dialog, and in play opens it; in the menu back leaves the page.
// 4. Installed and offline, in a profile of its own (an app installs only
//    from one): Chromium finds the page installable (its manifest, icons,
//    service worker); once the first visit has stored everything, a reload
//    with the network gone starts the game and continues the saved board;
//    a new version of the page, deployed meanwhile, installs as the page
//    starts and is what the next start gets once the page was closed, the
//    save kept.
//
// Screenshots of each go to <renders>/web/phone_*.png.

import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Console, firstFrame, launchProfile } from './browser.mjs';
import {
  drawn, frames, look, open, playButton, readSave, savedGame, settled, shot, storedSave, timings, until,
} from './game_page.mjs';

// Two phones, with their safe areas as their browsers report them in each
// orientation (CSS pixels).
export const PHONES = [
  {
    name: '390x844', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
    insets: { portrait: { top: 47, right: 0, bottom: 34, left: 0 }, landscape: { top: 0, right: 47, bottom: 21, left: 47 } },
  },
  {
    name: '412x915', viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625,
    insets: { portrait: { top: 24, right: 0, bottom: 16, left: 0 }, landscape: { top: 0, right: 24, bottom: 16, left: 0 } },
  },
];

// The interface is laid out for this many units across the short side, and
// its smallest text is this many units high.
const SHORT_SIDE_UNITS = 720;
const SMALLEST_TEXT_UNITS = 15;
// The least CSS pixels a text may take on a phone to be read.
const READABLE_PX = 7.5;

const size = (phone, landscape) =>
  landscape ? { width: phone.viewport.height, height: phone.viewport.width } : { ...phone.viewport };

function emulation(phone, landscape) {
  return { viewport: size(phone, landscape), deviceScaleFactor: phone.deviceScaleFactor, isMobile: true, hasTouch: true };
}

function insets(cdp, phone, landscape) {
  return cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: phone.insets[landscape ? 'landscape' : 'portrait'] });
}

// Before the page loads: what it asks the phone to vibrate is noted (in
// window.vibrations), and the phone's safe area is set; the page's CDP
// session, for touches the touchscreen cannot make.
async function asPhone(context, page, phone, landscape) {
  await context.addInitScript(() => {
    window.vibrations = [];
    const vibrate = navigator.vibrate.bind(navigator);
    navigator.vibrate = (pattern) => {
      window.vibrations.push(pattern);
      return vibrate(pattern);
    };
  });
  const cdp = await context.newCDPSession(page);
  await insets(cdp, phone, landscape);
  return cdp;
}

async function openPhone(browser, site, phone, landscape = false) {
  const opened = await open(browser, site, emulation(phone, landscape), '',
    (context, page) => asPhone(context, page, phone, landscape));
  return { ...opened, cdp: opened.prepared };
}

// The sizes the game's last frame was shown at (its timings file's last
// "screen" line): pixels drawn, and the viewport in the interface's units.
async function screen(page) {
  const line = (await timings(page)).filter((l) => l.startsWith('screen ')).at(-1);
  const [, pw, ph, , uw, uh] = line.split(' ').map(Number);
  return { pixels: [pw, ph], units: [uw, uh] };
}

// A finger put down at from, drawn to to and lifted.
async function swipe(cdp, from, to) {
  const at = (t) => [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (const t of [0.5, 1]) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(t) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Two fingers down at once, first then second, and lifted.
async function twoFingers(cdp, first, second) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...first, id: 0 }, { ...second, id: 1 }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const tap = (page, p) => page.touchscreen.tap(p.x, p.y);

// The Play button and the chosen size's chip, as gold boxes in CSS pixels.
async function goldButtons(page) {
  const boxes = await look(page, 'gold boxes', [await shot(page)]);
  const width = (b) => b.right - b.left;
  const play = boxes.reduce((a, b) => (width(b) > width(a) ? b : a));
  const chip = boxes.find((b) => b !== play && width(b) > width(play) * 0.15 && width(b) < width(play) * 0.35 &&
    width(b) > b.bottom - b.top);
  return { play, chip };
}

const centre = (b) => ({ x: (b.left + b.right) / 2, y: (b.top + b.bottom) / 2 });

// --- A 3×3 board's rules, as far as a player's plan needs them ---

const N = 3;
const HOLE = N * N - 1;

// Every 3×3 arrangement's distance from solved, by a search back from the
// solved board: the way home is always to a neighbour one nearer.
function distances() {
  const solved = [...Array(N * N).keys()].join(',');
  const far = new Map([[solved, 0]]);
  const queue = [solved];
  for (let at = 0; at < queue.length; ++at) {
    const cells = queue[at].split(',').map(Number);
    for (const next of neighbours(cells)) {
      const key = next.join(',');
      if (!far.has(key)) {
        far.set(key, far.get(queue[at]) + 1);
        queue.push(key);
      }
    }
  }
  return far;
}

// The arrangements one slide of one tile away.
function neighbours(cells) {
  const hole = cells.indexOf(HOLE);
  const [c, r] = [hole % N, Math.floor(hole / N)];
  const out = [];
  for (const [dc, dr] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
    if (c + dc < 0 || c + dc >= N || r + dr < 0 || r + dr >= N) continue;
    const next = [...cells];
    const from = hole + dc + dr * N;
    [next[hole], next[from]] = [next[from], next[hole]];
    out.push(next);
  }
  return out;
}

// The arrangement after a tap on cell: the run from it to the hole slides;
// null when cell is not in the hole's row or column.
function slid(cells, cell) {
  const hole = cells.indexOf(HOLE);
  const [hc, hr, c, r] = [hole % N, Math.floor(hole / N), cell % N, Math.floor(cell / N)];
  if (cell === hole || (hc !== c && hr !== r)) return null;
  const step = hc === c ? (r < hr ? -N : N) : (c < hc ? -1 : 1);
  const next = [...cells];
  for (let at = hole; at !== cell; at += step) next[at] = next[at + step];
  next[cell] = HOLE;
  return next;
}

// The next slide home: the cell whose tile goes into the hole, and the way
// it goes as (column, row) steps.
function nextSlide(cells, far) {
  const hole = cells.indexOf(HOLE);
  const best = neighbours(cells).find((next) => far.get(next.join(',')) === far.get(cells.join(',')) - 1);
  const from = best.indexOf(HOLE);
  return { cell: from, way: { x: (hole % N) - (from % N), y: Math.floor(hole / N) - Math.floor(from / N) } };
}

// Where the board's cells are on screen, from the pictures before and after
// a slide: the cells whose tiles moved and the cell of the hole they moved
// into lie in a line, and the patches of pixels that changed span it. The
// middle cell and the step from one cell to the next, in CSS pixels.
async function whereCells(page, before, after, pictures) {
  const patches = await look(page, 'patches', pictures);
  const [largest] = patches;
  const reach = 2 * Math.hypot(largest.right - largest.left, largest.bottom - largest.top);
  const near = patches.filter((p) => p.size >= largest.size / 10 &&
    Math.hypot(centre(p).x - centre(largest).x, centre(p).y - centre(largest).y) < reach);
  const box = near.reduce((a, b) => ({
    left: Math.min(a.left, b.left), right: Math.max(a.right, b.right),
    top: Math.min(a.top, b.top), bottom: Math.max(a.bottom, b.bottom),
  }));
  const changed = before.puzzle.cells.map((t, i) => (t !== after.puzzle.cells[i] ? i : -1)).filter((i) => i >= 0);
  const across = changed.every((i) => Math.floor(i / N) === Math.floor(changed[0] / N));
  const first = Math.min(...changed);
  const step = across ? (box.right - box.left) / changed.length : (box.bottom - box.top) / changed.length;
  const firstCentre = across
    ? { x: box.left + step / 2, y: (box.top + box.bottom) / 2 }
    : { x: (box.left + box.right) / 2, y: box.top + step / 2 };
  const [c, r] = [first % N, Math.floor(first / N)];
  return { middle: { x: firstCentre.x + (1 - c) * step, y: firstCentre.y + (1 - r) * step }, step };
}

const cellAt = (cells, cell) => ({
  x: cells.middle.x + ((cell % N) - 1) * cells.step,
  y: cells.middle.y + (Math.floor(cell / N) - 1) * cells.step,
});

// Waits for the saved game to differ from game (a slide, or the solve,
// which empties it); the game as saved then, or { solved: true }.
async function slideSaved(page, game, what) {
  return until(async () => {
    const now = await savedGame(page);
    if (!now) return { solved: true };
    return now.moves !== game.moves ? now : null;
  }, what);
}

// The game once it is in play: saved as its shuffle lands.
const inPlay = (page) => until(() => savedGame(page), 'the game in play');

const swiped = (cdp, from, way) => swipe(cdp, from, { x: from.x + way.x * 60, y: from.y + way.y * 60 });

// A swipe from a point of the screen that slides the tiles (with no tile
// behind the hole that way, none would), taking pictures before and after;
// the game then, and where the board's cells are, learnt from the slide.
async function slideAndLook(page, cdp, from, way) {
  const before = await savedGame(page);
  const picture = await settled(page);
  await swiped(cdp, from, way);
  const game = await slideSaved(page, before, 'a slide by a swipe');
  return { game, cells: await whereCells(page, before, game, [picture, await settled(page)]) };
}

// Swipes from a point, each way in turn, until the board takes one (a
// dialog over it takes none); the game then.
async function anySlide(page, cdp, from) {
  const game = await inPlay(page);
  let turn = 0;
  const ways = [{ x: 1, y: 0 }, { x: 0, y: 1 }, { x: -1, y: 0 }, { x: 0, y: -1 }];
  return until(async () => {
    await swiped(cdp, from, ways[turn++ % ways.length]);
    await frames(page);
    await frames(page);
    const now = await savedGame(page);
    return now.moves !== game.moves ? now : null;
  }, 'a slide by a swipe');
}

// Whether a swipe leaves the game as it was (a dialog over the board).
async function swipeRefused(page, cdp, from) {
  const game = await savedGame(page);
  for (const way of [{ x: 1, y: 0 }, { x: -1, y: 0 }]) {
    await swiped(cdp, from, way);
    await frames(page);
    await frames(page);
  }
  return (await savedGame(page)).moves === game.moves;
}

// Somewhere on the board before its place is known: the middle of the
// screen in portrait, of the part right of the game's column in landscape.
const onBoard = (view) => ({ x: view.width > view.height ? view.width * 0.62 : view.width / 2, y: view.height / 2 });

async function firstScreen(browser, site, phone, check, renders) {
  const { context, page, log } = await openPhone(browser, site, phone);
  await playButton(page);
  const { play } = await goldButtons(page);
  const { pixels, units } = await screen(page);
  const { width, height } = phone.viewport;
  const name = `${phone.name}@${phone.deviceScaleFactor}`;
  const device = [Math.floor(width * phone.deviceScaleFactor), Math.floor(height * phone.deviceScaleFactor)];
  check(pixels[0] === device[0] && pixels[1] === device[1],
    `${name}: the first screen is drawn at the phone's full resolution (${pixels.join(' × ')} pixels)`);
  const pxPerUnit = width / units[0];
  check(Math.abs(Math.min(...units) - SHORT_SIDE_UNITS) < 0.5 && SMALLEST_TEXT_UNITS * pxPerUnit >= READABLE_PX,
    `${name}: it is laid out as the desktop's window, ${units.map((u) => u.toFixed(0)).join(' × ')} units, ` +
    `its smallest text ${(SMALLEST_TEXT_UNITS * pxPerUnit).toFixed(1)} CSS pixels`);
  const safe = phone.insets.portrait;
  const playWidth = (play.right - play.left) / width;
  check(play.top > safe.top && play.bottom < height - safe.bottom && play.left > 0 && play.right < width &&
    Math.abs(playWidth - 660 / 720) < 0.03,
    `${name}: the Play button is whole inside the safe area, ${(playWidth * 100).toFixed(0)} % of the width ` +
    `(${play.left}–${play.right} × ${play.top}–${play.bottom})`);
  await page.screenshot({ path: join(renders, 'web', `phone_${phone.name}_menu.png`) });
  check(log.errors.length === 0, `${name}: no console error${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  await context.close();
}

// A whole 3×3 game by touch, turning the phone halfway.
async function wholeGame(browser, site, phone, landscape, check, renders, far) {
  const { context, page, log, cdp } = await openPhone(browser, site, phone, landscape);
  const name = `${phone.name} ${landscape ? 'landscape' : 'portrait'}`;
  await playButton(page);
  const { play, chip } = await goldButtons(page);
  await tap(page, { x: play.left + (chip.right - chip.left) / 2, y: centre(chip).y });
  await until(async () => (await readSave(page))?.last_size === 3, 'the 3×3 chip chosen');
  await tap(page, await playButton(page));

  // The first slide, a swipe, shows where the board is; a tap on the
  // tile it moved, now beside the hole, slides it back.
  let game = await inPlay(page);
  const shuffled = game.puzzle.cells;
  let cells;
  ({ game, cells } = await slideAndLook(page, cdp, onBoard(size(phone, landscape)), nextSlide(shuffled, far).way));
  check(game.n === 3 && game.moves === 1, `${name}: a tap on 3×3 and on Play start a 3×3 game, and a swipe slides its tiles`);
  const back = slid(game.puzzle.cells, shuffled.indexOf(HOLE));
  await tap(page, cellAt(cells, shuffled.indexOf(HOLE)));
  game = await slideSaved(page, game, 'a slide by a tap');
  check(JSON.stringify(game.puzzle?.cells) === JSON.stringify(back) && game.moves === 2,
    `${name}: a tap on the tile beside the hole slides it back`);

  // Two fingers: the first one's tile slides, the second finger does nothing.
  const plan = nextSlide(game.puzzle.cells, far);
  const other = [...Array(N * N).keys()].find((c) => c !== plan.cell && slid(game.puzzle.cells, c) !== null);
  const expected = slid(game.puzzle.cells, plan.cell);
  await twoFingers(cdp, cellAt(cells, plan.cell), cellAt(cells, other));
  game = await slideSaved(page, game, 'a slide by two fingers');
  await frames(page);
  await frames(page);
  if (!game.solved) game = await savedGame(page) ?? { solved: true };
  check(game.solved || (JSON.stringify(game.puzzle.cells) === JSON.stringify(expected) && game.moves === 3),
    `${name}: with a second finger on the glass only the first finger's tile slides`);

  // Home by swipes from the middle cell (on a 3×3 board a swipe from there
  // always slides the tile beside the hole), turning the phone halfway.
  for (let slides = 0; !game.solved; ++slides) {
    const { way } = nextSlide(game.puzzle.cells, far);
    if (slides !== 3) {
      const from = cellAt(cells, 4);
      await swiped(cdp, from, way);
      game = await slideSaved(page, game, `slide ${slides + 1} home`);
      continue;
    }
    landscape = !landscape;
    await insets(cdp, phone, landscape);
    await page.setViewportSize(size(phone, landscape));
    const turned = await until(async () => {
      const now = await screen(page);
      return (now.units[0] > now.units[1]) === landscape ? now : null;
    }, 'the layout after the turn');
    const moves = game.moves;
    ({ game, cells } = await slideAndLook(page, cdp, onBoard(size(phone, landscape)), way));
    await page.screenshot({ path: join(renders, 'web', `phone_${phone.name}_turned.png`) });
    check(Math.abs(Math.min(...turned.units) - SHORT_SIDE_UNITS) < 0.5 && game.moves === moves + 1,
      `${name}: turned to ${landscape ? 'landscape' : 'portrait'}, it lays itself out again ` +
      `(${turned.units.map((u) => u.toFixed(0)).join(' × ')} units) and play goes on`);
  }
  const record = await until(async () => {
    const save = await readSave(page);
    return save?.stats?.solved === 1 ? save : null;
  }, 'the solve booked');
  // The sheet comes some 3 s after the last slide.
  await page.waitForTimeout(5000);
  await page.screenshot({ path: join(renders, 'web', `phone_${phone.name}_solved.png`) });
  const felt = await page.evaluate(() => window.vibrations);
  check(record.stats.solved === 1 && felt.includes(8) && felt.includes(60),
    `${name}: solved by touch, the phone vibrating at each slide and at the solve (${felt.length} vibrations)`);
  check(log.errors.length === 0, `${name}: no console error${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  await context.close();
}

// The page as the player leaves it for another app and comes back, or hides
// it otherwise: the browser tells the page it is hidden, then shown.
function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const audioState = (page) => page.evaluate(() => AL.currentCtx?.audioCtx?.state ?? 'none');

async function hiddenAndBack(browser, site, phone, check, renders) {
  const { context, page, log, cdp } = await openPhone(browser, site, phone);
  const name = phone.name;
  await tap(page, await playButton(page));
  const middle = onBoard(phone.viewport);
  let game = await anySlide(page, cdp, middle);
  await until(async () => (await storedSave(page))?.current?.time === game.time, 'the slide stored');
  await until(async () => (await audioState(page)) === 'running', 'the sound on');
  const shown = await drawn(page);
  await until(async () => (await drawn(page)) > shown, 'a frame after the slide');

  await setHidden(page, true);
  const stored = await until(async () => {
    const save = await storedSave(page);
    return save?.current?.time > game.time ? save : null;
  }, 'the save stored as the page hides');
  const silent = await until(async () => ((await audioState(page)) === 'suspended' ? 'suspended' : null), 'silence');
  check(stored.current.puzzle.moves === game.moves && silent === 'suspended',
    `${name}: hidden, the game stores itself at once (${game.time.toFixed(2)} s at the slide, ` +
    `${stored.current.time.toFixed(2)} s stored) and the sound stops`);
  await setHidden(page, false);
  const sound = await until(async () => ((await audioState(page)) === 'running' ? 'running' : null), 'the sound back');
  await frames(page);
  await page.screenshot({ path: join(renders, 'web', `phone_${name}_paused.png`) });
  check(sound === 'running' && await swipeRefused(page, cdp, middle),
    `${name}: shown again, the sound is back and the game waits under its pause dialog`);

  await page.goBack({ waitUntil: 'commit' });
  const resumed = await anySlide(page, cdp, middle);
  check(resumed.moves === game.moves + 1, `${name}: the browser's back closes the pause dialog and play goes on`);
  game = resumed;
  await page.goBack({ waitUntil: 'commit' });
  check(await swipeRefused(page, cdp, middle), `${name}: in play, back pauses the game`);

  await page.reload();
  await firstFrame(page);
  await playButton(page);
  await page.goBack({ waitUntil: 'commit' });
  const left = await until(async () => page.url() === 'about:blank', 'the page left').catch(() => false);
  check(left, `${name}: in the menu, back leaves the page (${page.url()})`);
  check(log.errors.length === 0, `${name}: no console error${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  await context.close();
}

async function installedAndOffline(browserPath, server, phone, check, renders) {
  const site = `http://127.0.0.1:${server.address().port}`;
  const profile = await mkdtemp(join(tmpdir(), 'vq-phone-'));
  const context = await launchProfile(browserPath, profile, emulation(phone, false));
  const name = phone.name;
  try {
    await context.addInitScript(() => { window.gameEnvironment = { VQ_TIMINGS: '/timings.txt' }; });
    const page = context.pages()[0] ?? await context.newPage();
    const log = new Console(page);
    const cdp = await context.newCDPSession(page);
    await insets(cdp, phone, false);
    await page.goto(`${site}/`);
    await firstFrame(page);
    await tap(page, await playButton(page));
    const middle = onBoard(phone.viewport);
    let game = await anySlide(page, cdp, middle);

    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const { url: manifestUrl, data } = await cdp.send('Page.getAppManifest');
    const manifest = JSON.parse(data);
    const icons = manifest.icons.map((i) => i.sizes).sort();
    check(installabilityErrors.length === 0 && manifest.display === 'standalone' && manifest.orientation === 'portrait' &&
      JSON.stringify(icons) === '["192x192","512x512"]' && /^#[0-9a-f]{6}$/.test(manifest.theme_color),
      `${name}: installable (${installabilityErrors.map((e) => e.errorId).join(', ') || 'no errors'}; ` +
      `${manifestUrl.split('/').pop()}: ${manifest.short_name}, ${manifest.display}, ${manifest.orientation}, icons ${icons.join(' ')})`);

    // Offline once the service worker runs and every file is in its cache:
    // the page and its program, the manifest and icons, the later files.
    const kept = await until(() => page.evaluate(async () => {
      const worker = await navigator.serviceWorker.getRegistration();
      if (!worker?.active) return null;
      const cached = (await (await caches.open(Module.offlineCache)).keys()).length;
      return cached >= Module.laterFiles.length + 7 ? { cache: Module.offlineCache, cached } : null;
    }), 'the page and its files in the offline cache');
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    await tap(page, await playButton(page));
    const resumed = await anySlide(page, cdp, middle);
    await page.screenshot({ path: join(renders, 'web', `phone_${name}_offline.png`) });
    check(resumed.key === game.key && resumed.moves === game.moves + 1,
      `${name}: offline, a reload starts the game from its cache (${kept.cached} files) and Continue goes on ` +
      `with ${resumed.key} at move ${resumed.moves}`);
    game = resumed;
    await context.setOffline(false);

    // A new version on the server: found as the page starts, it installs
    // beside the running one and is the one the next start gets, once the
    // page was closed.
    const newer = `varlo-quendra-15-${'f'.repeat(16)}`;
    for (const file of ['/index.html', '/sw.js']) {
      const body = await (await fetch(`${site}${file}`)).text();
      server.replaced.set(file, Buffer.from(body.replaceAll(kept.cache, newer)));
    }
    await page.reload();
    await firstFrame(page);
    await until(() => page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting),
      'the new version installed');
    const running = await page.evaluate(() => Module.offlineCache);
    await page.close();
    const next = await context.newPage();
    const nextLog = new Console(next);
    await next.goto(`${site}/`);
    await firstFrame(next);
    // The old version's cache goes as the new one takes charge.
    const now = await until(() => next.evaluate(async (old) => {
      const names = await caches.keys();
      return names.includes(old) ? null : { cache: Module.offlineCache, caches: names };
    }, kept.cache), 'the old version gone');
    const nextCdp = await context.newCDPSession(next);
    await insets(nextCdp, phone, false);
    await tap(next, await playButton(next));
    const after = await anySlide(next, nextCdp, middle);
    check(running === kept.cache && now.cache === newer && after.key === game.key && after.moves === game.moves + 1,
      `${name}: a new version, installed as the page starts, is the next start's (the page's ${now.cache}, ` +
      `the caches ${now.caches.join(', ')}) and the save goes on (move ${after.moves} of ${after.key})`);
    log.errors.push(...nextLog.errors);
    check(log.errors.length === 0, `${name}: no console error while installed${log.errors.length ? `: ${log.errors.join(' | ')}` : ''}`);
  } finally {
    server.replaced.clear();
    await context.close();
    await rm(profile, { recursive: true, force: true });
  }
}

// Every test above, one after another; each reports through check. The
// whole game and the installed page on the phone whose frames cost less
// (a software renderer draws the other's 3 million pixels a frame at some
// 2 frames a second).
export async function phone({ browser, browserPath, server, site, renders, check, timed }) {
  const [tall, wide] = PHONES;
  for (const p of PHONES) await timed(`phone ${p.name} first screen`, () => firstScreen(browser, site, p, check, renders));
  await timed(`phone ${tall.name} hidden and back`, () => hiddenAndBack(browser, site, tall, check, renders));
  await timed(`phone ${wide.name} whole game`, () => wholeGame(browser, site, wide, false, check, renders, distances()));
  await timed(`phone ${wide.name} installed and offline`, () => installedAndOffline(browserPath, server, wide, check, renders));
}
