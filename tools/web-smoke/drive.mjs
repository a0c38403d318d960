// Runs the web smoke test (smoke.cpp) in headless Chromium and checks what
// it logs: a WebGL2 context, the shaped line, the decoded sound playing
// after the first key press, the heap growing, a file kept in IndexedDB
// across a reload, the screen's cleared colour in a screenshot, and the key,
// pointer and touch that this script sends. Prints every console line and
// exits non-zero when a check fails.
//
//   node drive.mjs <folder with index.html, smoke.js/.wasm/.data> <chromium> <screenshot.png>

import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, writeFile } from 'node:fs/promises';
import { extname, join } from 'node:path';

const [site, browserPath, screenshotPath] = process.argv.slice(2);
if (!site || !browserPath || !screenshotPath) {
  console.error('usage: node drive.mjs <site folder> <chromium> <screenshot.png>');
  process.exit(2);
}

// What smoke.cpp draws and shapes.
const CLEAR = [51, 102, 204];
const LINE = 'Varlo Quendra 15';
// How long one awaited line may take: generous, as SwiftShader compiles
// shaders on the CPU and a loaded CI machine is slow; a pass never waits it out.
const WAIT_MS = 60000;

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// serve: the site folder on a free loopback port.
async function serve(folder) {
  const server = createServer(async (request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
    try {
      const body = await readFile(join(folder, name.replaceAll('..', '')));
      response.writeHead(200, { 'Content-Type': TYPES[extname(name)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return server;
}

// Console lines as they come, and a way to wait for one that matches. A line
// of the page's that starts with FAIL ends every wait at once.
class Console {
  lines = [];
  waiters = [];

  add(text) {
    console.log(`page: ${text}`);
    this.lines.push(text);
    this.waiters = this.waiters.filter((w) => !w.check());
  }

  // Resolves with the match of the first line from index `from` on that
  // matches pattern.
  wait(pattern, what, from = 0) {
    return new Promise((resolve, reject) => {
      const waiter = {
        check: () => {
          const seen = this.lines.slice(from);
          const line = seen.find((l) => pattern.test(l));
          const failure = seen.find((l) => l.startsWith('FAIL'));
          if (line === undefined && failure === undefined) return false;
          clearTimeout(waiter.timer);
          line !== undefined ? resolve(line.match(pattern)) : reject(new Error(`no ${what}: ${failure}`));
          return true;
        },
        timer: setTimeout(() => reject(new Error(`no ${what} within ${WAIT_MS / 1000} s`)), WAIT_MS),
      };
      if (!waiter.check()) this.waiters.push(waiter);
    });
  }
}

let passed = 0;
let failed = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'} ${what}`);
  ok ? ++passed : ++failed;
}

// The colour of one pixel of a PNG, decoded by the browser itself.
async function pixel(page, png, x, y) {
  return page.evaluate(
    async ({ data, x, y }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3));
    },
    { data: png.toString('base64'), x, y },
  );
}

async function run(page, log, url) {
  await page.goto(url);
  await log.wait(/^ready$/, 'ready line');
  const gl = await log.wait(/^gl (.*)$/, 'GL version');
  check(/WebGL 2\.0/.test(gl[1]), `a WebGL2 context (${gl[1]})`);
  const glyphs = await log.wait(/^glyphs (\d+) missing (\d+) advance (\d+) px$/, 'glyph count');
  check(Number(glyphs[1]) === [...LINE].length && glyphs[2] === '0' && Number(glyphs[3]) > 0,
    `"${LINE}" shaped to ${[...LINE].length} glyphs, none missing`);
  const heap = await log.wait(/^heap (\d+) MiB -> (\d+) MiB/, 'heap line');
  check(Number(heap[2]) > Number(heap[1]), 'the heap grew');
  const ogg = await log.wait(/^ogg (\d+) channels (\d+) Hz (\d+) frames$/, 'decoded sound');
  check(Number(ogg[3]) > 0, 'stb_vorbis decoded the Ogg sound');
  await log.wait(/^idbfs stored$/, 'IndexedDB store');
  const loads = await log.wait(/^idbfs loads before (\d+)$/, 'IndexedDB load');
  check(loads[1] === '0', 'IndexedDB starts empty');

  const png = await page.screenshot({ clip: { x: 0, y: 0, width: 640, height: 480 } });
  await writeFile(screenshotPath, png);
  const colour = await pixel(page, png, 320, 240);
  check(colour.every((c, i) => Math.abs(c - CLEAR[i]) <= 2), `the screen cleared to rgb(${CLEAR}) (saw rgb(${colour}))`);

  // Each input is awaited from the line count before it was sent, so an
  // earlier line cannot answer for it.
  let from = log.lines.length;
  await page.keyboard.press('k');
  await log.wait(/^key down K$/, 'key line', from);
  check(true, 'a key press reached SDL');
  await log.wait(/^openal playing, offset \d+$/, 'sound playing');
  check(true, 'OpenAL plays once a key was pressed');

  from = log.lines.length;
  await page.mouse.click(100, 200);
  await log.wait(/^pointer down 100 200 button 1$/, 'pointer line', from);
  check(true, 'a click reached SDL at its position');

  from = log.lines.length;
  await page.touchscreen.tap(320, 120);
  await log.wait(/^touch down 0\.50 0\.25$/, 'touch line', from);
  check(true, 'a tap reached SDL at its position');

  from = log.lines.length;
  await page.reload();
  const again = await log.wait(/^idbfs loads before (\d+)$/, 'IndexedDB load after reload', from);
  check(again[1] === '1', 'IndexedDB kept the file across a reload');
}

const server = await serve(site);
// The software renderer is asked for by name, so the pixels do not depend
// on a machine's GPU. The rest keeps Chromium off the network: even with the
// background services off it still looks up its sign-in and update hosts,
// so every name but the test server's fails without asking DNS.
const args = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
try {
  const context = await browser.newContext({ viewport: { width: 640, height: 480 }, hasTouch: true });
  const page = await context.newPage();
  const log = new Console();
  page.on('console', (message) => log.add(message.text()));
  page.on('pageerror', (error) => log.add(`FAIL page error: ${error.message}`));
  await run(page, log, `http://127.0.0.1:${server.address().port}/`);
  const failures = log.lines.filter((l) => l.startsWith('FAIL'));
  check(failures.length === 0, 'the page reported no failure');
} catch (error) {
  check(false, error.message);
} finally {
  await browser.close();
  server.close();
}
console.log(`web-smoke: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
