#!/usr/bin/env node
// make serve-web: serves build/web on the loopback address as any static file host would,
// with plain content types and no special headers (the game needs none).
//   Usage: serve-web.js [FOLDER] [PORT]   (port 0: any free port; the address is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const folder = path.resolve(process.argv[2] || path.join(__dirname, '..', 'build', 'web'));
const port = Number(process.argv[3] || 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.png': 'image/png',
};

const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  let file = path.normalize(path.join(folder, name));
  if (!file.startsWith(folder)) { response.writeHead(403); response.end(); return; }
  if (name.endsWith('/')) file = path.join(file, 'index.html');
  fs.readFile(file, (error, body) => {
    if (error) { response.writeHead(404); response.end('not found'); return; }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache'});
    response.end(body);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${folder} at http://127.0.0.1:${server.address().port}/`);
});
