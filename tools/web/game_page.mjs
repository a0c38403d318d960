// Driving the game's page, for its tests (test.mjs, phone.mjs): opening it
// with the game's timings file, reading the save file the game wrote (in
// its file system, and as stored in IndexedDB), waiting for conditions and
// for still frames, finding things on screenshots, and playing moves with
// the arrow keys.

import { Console, WAIT_MS, firstFrame } from './browser.mjs';

export const SAVE = '/libsdl/varlo-quendra-15/save.json';
// The game's timings file (its VQ_TIMINGS), which every page is opened with.
export const TIMINGS = '/timings.txt';

// A page of the game at site in a new context of browser made with options
// (a viewport, a phone's emulation), at query, once its first frame is
// shown; prepare(context, page), when given, runs before the page loads.
export async function open(browser, site, options, query = '', prepare = null) {
  const context = await browser.newContext(options);
  await context.addInitScript((file) => { window.gameEnvironment = { VQ_TIMINGS: file }; }, TIMINGS);
  const page = await context.newPage();
  const log = new Console(page);
  const prepared = prepare ? await prepare(context, page) : undefined;
  await page.goto(`${site}/${query}`);
  await firstFrame(page);
  return { context, page, log, prepared };
}

// The timings file's lines.
export function timings(page) {
  return page.evaluate((file) => Module.FS.readFile(file, { encoding: 'utf8' }).split('\n'), TIMINGS);
}

// The save file as the game last wrote it, or null.
export function readSave(page) {
  return page.evaluate((path) => {
    if (!Module.FS.analyzePath(path).exists) return null;
    return JSON.parse(Module.FS.readFile(path, { encoding: 'utf8' }));
  }, SAVE);
}


// Polls fn (async) until it returns something truthy; rejects after WAIT_MS.
export async function until(fn, what) {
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
// and the logo's orange); 'gold boxes' the bounding boxes of the patches of
// that gold, largest first (the Play button, the chosen size's chip);
// 'patches' the bounding boxes of the patches of pixels that differ between
// two pictures, largest first (a tile that slid and the cell it left, each
// a patch of its own where the groove between them did not change; small
// ones elsewhere, such as the clock's digits).
export function look(page, what, pngs) {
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
    const gold = (i) => data[i] > 230 && data[i + 1] > 180 && data[i + 1] < 225 && data[i + 2] > 80 && data[i + 2] < 150;
    if (what === 'gold') {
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
    const mask = new Uint8Array(width * height);
    if (what === 'gold boxes') {
      for (let i = 0; i < width * height; ++i) mask[i] = gold(i * 4) ? 1 : 0;
    } else {
      const other = pictures[1].data;
      for (let i = 0; i < width * height; ++i) {
        const d = Math.max(Math.abs(data[i * 4] - other[i * 4]), Math.abs(data[i * 4 + 1] - other[i * 4 + 1]),
                           Math.abs(data[i * 4 + 2] - other[i * 4 + 2]));
        mask[i] = d > 40 ? 1 : 0;
      }
    }
    const boxes = [];
    const seen = new Uint8Array(width * height);
    const stack = new Int32Array(width * height);
    for (let start = 0; start < width * height; ++start) {
      if (!mask[start] || seen[start]) continue;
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
          if (n < 0 || n >= width * height || seen[n] || !mask[n]) continue;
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
export async function drawn(page) {
  return (await timings(page)).length;
}

// Screenshots are in CSS pixels, as the pointer and touches are placed,
// whatever the device's pixel ratio.
export function shot(page) {
  return page.screenshot({ scale: 'css' });
}

// A screenshot once nothing moves on the board: a busy scene draws at every
// animation frame, an idle one at most at its clock's next second, so four
// animation frames without a frame drawn are a still picture.
export async function settled(page) {
  return until(async () => {
    const before = await drawn(page);
    await frames(page);
    await frames(page);
    return (await drawn(page)) === before ? shot(page) : null;
  }, 'a still board');
}

// Where the Play button is, once two screenshots in a row agree on it (the
// menu's items come in one after another; its attract board never stops).
export async function playButton(page) {
  let last = null;
  return until(async () => {
    const found = await look(page, 'gold', [await shot(page)]);
    const same = found && last && Math.abs(found.x - last.x) < 2 && Math.abs(found.y - last.y) < 2;
    last = found;
    return same ? found : null;
  }, 'the Play button');
}


// What Emscripten's OpenAL (on WebAudio) is doing now: the music, which
// streams, apart from the one-shots; and the state of its audio context.
export function sounding(page) {
  return page.evaluate(() => {
    const context = AL.currentCtx;
    const playing = Object.values(context?.sources ?? {}).filter((source) => source.state === 0x1012);
    return { music: playing.filter((source) => source.type === 0x1029).length, audio: context?.audioCtx?.state ?? 'none' };
  });
}


// The saved unfinished game, and where its hole is.
export async function savedGame(page) {
  const current = (await readSave(page))?.current;
  if (!current?.puzzle?.cells) return null;
  const { n, cells, moves } = current.puzzle;
  return { ...current, moves, n, hole: cells.indexOf(n * n - 1) };
}

// Resolves once the page has run two more animation frames: the game's own
// frame in the first has handled any input sent before.
export function frames(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// Presses keys in turn, one press a frame, until the saved game's moves
// differ from before (at least two of the four arrows always have a tile to
// move; while the board drops in, none moves); the game as saved then.
export async function move(page, before, keys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown']) {
  let turn = 0;
  return until(async () => {
    await page.keyboard.press(keys[turn++ % keys.length]);
    await frames(page);
    const game = await savedGame(page);
    return game && game.moves !== before ? game : null;
  }, 'a move by the arrow keys');
}


// The save file as stored in IndexedDB (IDBFS keeps a file whole in one
// record of its database, named after the mounted folder), or null.
export function storedSave(page) {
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

