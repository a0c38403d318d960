// A small static server for the game's page: serves a folder on a loopback
// port with each file's MIME type (application/wasm for the WebAssembly,
// which browsers compile as it streams in only under that type), gzip for
// the files that compress (the program, the script, the data package) when
// the browser accepts it, and no caching, so a rebuilt page is what loads.
//
//   node tools/web/serve.mjs <folder> [port]     serves until stopped
//   import { serve } from './serve.mjs'          the tests' own server, on a free port
//
// The tests' server also serves what server.replaced holds (an address's
// path → its body) in place of the folder's file: a new version of the
// page as a deployment would bring it.

import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.jpg': 'image/jpeg',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
};
// JPEG and Ogg are compressed already.
const COMPRESSED = new Set(['.html', '.js', '.wasm', '.data', '.json', '.webmanifest']);

// serve(folder, port = 0): listening on 127.0.0.1; resolves with the server.
export async function serve(folder, port = 0) {
  const gzipped = new Map();  // path -> its gzip, made once per version of the file
  const server = createServer(async (request, response) => {
    let name = new URL(request.url, 'http://localhost').pathname;
    if (name.endsWith('/')) name += 'index.html';
    const path = normalize(join(folder, decodeURIComponent(name)));
    if (!path.startsWith(normalize(folder))) {
      response.writeHead(403).end();
      return;
    }
    let body, version;
    try {
      // A replaced body is compressed afresh every time.
      body = server.replaced.get(name) ?? await readFile(path);
      version = server.replaced.has(name) ? Symbol(name) : (await stat(path)).mtimeMs;
    } catch {
      response.writeHead(404).end();
      return;
    }
    const type = extname(path);
    const headers = { 'Content-Type': TYPES[type] ?? 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (COMPRESSED.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      if (gzipped.get(path)?.version !== version) gzipped.set(path, { version, gz: gzipSync(body, { level: 9 }) });
      body = gzipped.get(path).gz;
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  server.replaced = new Map();
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return server;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8080'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node tools/web/serve.mjs <folder> [port]');
    process.exit(2);
  }
  await serve(folder, Number(port));
  console.log(`serve: ${folder} on http://localhost:${port}/`);
}
