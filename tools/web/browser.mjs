// What the page's tests and benchmark share: Debian's Chromium started
// headless through playwright-core (never a browser of its own download),
// kept off the network, drawing WebGL2 with its software renderer; and a
// record of the page's console, with a way to wait for a line.

import { chromium } from 'playwright-core';

// The software renderer is asked for by name, so the pixels do not depend
// on a machine's GPU. The rest keeps Chromium off the network: even with the
// background services off it still looks up its sign-in and update hosts,
// so every name but the test server's fails without asking DNS.
const ARGS = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--no-first-run', '--disable-quic', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];

function args() {
  return process.getuid?.() === 0 ? [...ARGS, '--no-sandbox'] : ARGS;
}

export async function launch(executablePath) {
  return chromium.launch({ executablePath, headless: true, args: args() });
}

// A browser with a profile of its own in folder, as a user's is and a
// private window's is not (an app installs only from such a profile): one
// context, made with options.
export async function launchProfile(executablePath, folder, options) {
  return chromium.launchPersistentContext(folder, { executablePath, headless: true, args: args(), ...options });
}

// How long one awaited condition may take: generous, as SwiftShader draws on
// the CPU and a loaded CI machine is slow; a pass never waits it out.
export const WAIT_MS = 120000;

// The console of one page: every line, the errors among them, and waits
// for a line that matches.
export class Console {
  constructor(page, echo = false) {
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      if (echo) console.log(`page: ${text}`);
      if (message.type() === 'error') this.errors.push(text);
      this.lines.push(text);
      this.waiters = this.waiters.filter((w) => !w());
    });
    page.on('pageerror', (error) => {
      this.errors.push(`page error: ${error.message}`);
      this.waiters = this.waiters.filter((w) => !w());
    });
  }

  // Resolves with the match of the first line from index from on that
  // matches pattern; rejects on a page error or after ms.
  wait(pattern, what, from = 0, ms = WAIT_MS) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${what} within ${ms / 1000} s`)), ms);
      const check = () => {
        const line = this.lines.slice(from).find((l) => pattern.test(l));
        const crash = this.errors.find((e) => e.startsWith('page error'));
        if (line === undefined && crash === undefined) return false;
        clearTimeout(timer);
        line !== undefined ? resolve(line.match(pattern)) : reject(new Error(`${what}: ${crash}`));
        return true;
      };
      if (!check()) this.waiters.push(check);
    });
  }
}

// Resolves once the game's first frame is on the page (platform/web/browser.js marks it).
export function firstFrame(page) {
  return page.waitForFunction(() => performance.getEntriesByName('vq-first-frame').length > 0, null,
    { timeout: WAIT_MS, polling: 50 });
}
