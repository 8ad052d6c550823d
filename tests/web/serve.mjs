// A static server for the site on 127.0.0.1, for the tests and scripts/web.sh
// --serve: a file's brotli or gzip copy beside it goes out as it is when the
// browser takes that encoding (as a static host would send it).
//   node tests/web/serve.mjs SITE PORT
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.json': 'application/json',
                '.png': 'image/png', '.bin': 'application/octet-stream', '.webmanifest': 'application/manifest+json' };

const isFile = (f) => fs.existsSync(f) && fs.statSync(f).isFile();

export function serveSite(dir, port = 0) {
  const top = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const rel = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.resolve(top, rel);
    if (!file.startsWith(top + path.sep) || !isFile(file)) {
      res.writeHead(404).end();
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
    const encoding = [['br', '.br'], ['gzip', '.gz']].find(([e, ext]) => accepts.includes(e) && isFile(file + ext));
    const sent = encoding ? file + encoding[1] : file;
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store',
                      'Content-Length': fs.statSync(sent).size, Vary: 'Accept-Encoding' };
    if (encoding) headers['Content-Encoding'] = encoding[0];
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(sent).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }),
  })));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [site, port] = process.argv.slice(2);
  const s = await serveSite(site, Number(port || 8780));
  console.log(`web: serving ${s.url} (Ctrl+C stops)`);
}
