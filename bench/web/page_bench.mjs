// The browser build's figures: download sizes, how soon the first screen shows
// on a phone's connection (emulated), and the salon's frame time in headless
// chromium against the desktop build on the same machine (salon.txt played in
// both).
//   node bench/web/page_bench.mjs [SITE] [DESKTOP_GAME] [DESKTOP_SALON_BENCH]
// (defaults: build-web/site, build/platform/moonpetal-glow, build/bench_salon_bench)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.argv[2] || path.join(root, 'build-web/site');
const game = process.argv[3] || path.join(root, 'build/platform/moonpetal-glow');
const salonBench = process.argv[4] || path.join(root, 'build/bench_salon_bench');
const { chromium } = await import(pathToFileURL(path.join(root, 'tests/web/node_modules/playwright-core/index.mjs')));
const { serveSite } = await import(pathToFileURL(path.join(root, 'tests/web/serve.mjs')));
const script = fs.readFileSync(path.join(root, 'tests/playthroughs/salon.txt'), 'utf8');
// The dryer's stroke: every lock fluttering, bubbles and drops on show.
const dryer = [21.0, 22.0];

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { frames: s.length, median: at(0.5), p95: at(0.95), max: s[s.length - 1] };
};
const ms = (v) => v.toFixed(2) + ' ms';

// Sizes: the first screen is the page, the module and the first pack.
const size = (f) => fs.statSync(path.join(site, f)).size;
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
const manifest = JSON.parse(fs.readFileSync(path.join(site, 'packs.json'), 'utf8'));
const page0 = ['index.html', 'moonpetal_page.js', 'splash.png', 'icon.png'];
const shell = [...page0, 'moonpetal-glow.js', 'moonpetal-glow.wasm', 'packs.json'];
const first = [...shell, 'packs/first.bin'];
const all = [...shell, ...Object.values(manifest.packs).map((p) => p.url)];
const sum = (files, f) => files.reduce((n, x) => n + f(x), 0);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
console.log(`first picture (the page and its splash): ${mb(sum(page0, size))}`);
console.log(`first screen running (module and title): ${mb(sum(first, size))} (${mb(sum(first, gz))} gzipped)`);
console.log(`whole game:   ${mb(sum(all, size))} (${mb(sum(all, gz))} gzipped)`);
for (const [n, p] of Object.entries(manifest.packs)) console.log(`  pack ${n}: ${mb(p.bytes)}`);
console.log(`  module: ${mb(size('moonpetal-glow.wasm'))} wasm (${mb(gz('moonpetal-glow.wasm'))} gzipped), ${mb(size('moonpetal-glow.js'))} js`);

// The browser: the game's own work per frame (input, updates, drawing calls).
const server = await serveSite(site);
const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
  args: ['--enable-unsafe-swiftshader', '--no-sandbox', '--disable-background-networking'],
});
// A phone's connection: 9 Mbit/s down, 3 up, 60 ms there and back (the files as they are, not compressed).
{
  const ctx = await browser.newContext({ viewport: { width: 768, height: 1024 }, hasTouch: true });
  const p = await ctx.newPage();
  const cdp = await ctx.newCDPSession(p);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 3e6 / 8 });
  const t0 = Date.now();
  await p.goto(server.url + 'index.html?seed=1&mute');
  await p.waitForFunction(() => document.getElementById('splash').naturalWidth > 0, null, { polling: 10 });
  const picture = Date.now() - t0;
  await p.waitForFunction(() => window.moonpetal.frames() > 0, null, { polling: 10, timeout: 60_000 });
  const running = Date.now() - t0;
  await p.waitForFunction(() => window.moonpetal.trace().some((e) => e.ev === 'scene' && e.name === 'MainScreen'), null, { polling: 10, timeout: 60_000 });
  console.log(`phone connection: splash shown after ${picture} ms, the game's first frame after ${running} ms, the title after ${Date.now() - t0} ms`);
  await ctx.close();
}
const page = await (await browser.newContext({ viewport: { width: 768, height: 1024 }, hasTouch: true })).newPage();
await page.goto(server.url + 'index.html?seed=1&mute');
await page.waitForFunction(() => window.moonpetal.frames() > 2);
await page.evaluate((s) => window.moonpetal.runScript(s), script);
await page.waitForFunction((t) => window.moonpetal.workTimes().some(([c]) => c > t), dryer[1] + 0.5, { timeout: 120_000 });
const work = await page.evaluate(() => window.moonpetal.workTimes());
const blower = await page.evaluate(() => window.moonpetal.trace().find((e) => e.ev === 'effect' && e.file === 'blower.mp3'));
await browser.close();
await server.close();
const web = stats(work.filter(([c]) => c >= dryer[0] && c < dryer[1]).map(([, w]) => w));
const webSalon = stats(work.filter(([c]) => c >= 11 && c < dryer[1]).map(([, w]) => w));
// From one frame to the next: what the page's whole frame costs (the WebGL
// drawing happens in the browser's GPU process, swiftshader here, outside the game's work).
const gaps = (from, to) => stats(work.slice(1).map(([c], i) => [c, (c - work[i][0]) * 1000]).filter(([c]) => c >= from && c < to).map(([, g]) => g));
const webGap = gaps(...dryer), titleGap = gaps(2, 4);
console.log(`browser, the dryer ${blower ? `blowing from ${blower.t} s` : 'NOT heard'}`);
console.log(`browser, frame to frame: dryer median ${ms(webGap.median)}, busiest ${ms(webGap.max)}; title median ${ms(titleGap.median)}`);
console.log(`browser, dryer stroke: median ${ms(web.median)}, p95 ${ms(web.p95)}, busiest ${ms(web.max)} (${web.frames} frames)`);
console.log(`browser, salon so far: median ${ms(webSalon.median)}, p95 ${ms(webSalon.p95)}, busiest ${ms(webSalon.max)}`);

// The desktop: its salon benchmark's dryer frame, on the same renderer code (Mesa offscreen).
if (fs.existsSync(salonBench)) {
  const out = JSON.parse(execFileSync(salonBench, ['--benchmark_filter=DryerFrame', '--benchmark_format=json'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'pipe', 'ignore'] }));
  const b = out.benchmarks.find((x) => x.name.includes('DryerFrame'));
  const desk = b.real_time * ({ ms: 1, us: 1e-3, ns: 1e-6 }[b.time_unit] ?? 1);
  console.log(`desktop, dryer frame (bench_salon_bench): ${ms(desk)}`);
  console.log(`ratio browser/desktop, dryer: game's work median ${(web.median / desk).toFixed(2)}, busiest ${(web.max / desk).toFixed(2)}; ` +
              `whole frame median ${(webGap.median / desk).toFixed(1)}, busiest ${(webGap.max / desk).toFixed(1)}`);
}
// And the whole salon script headless on the desktop, frames as fast as they go.
if (fs.existsSync(game)) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mpg-bench-'));
  const cut = script.split('\n').filter((l) => !/^\s*[\d.]+\s+(screenshot|dump)/.test(l)).join('\n');
  fs.writeFileSync(path.join(work, 'salon.txt'), cut);
  const t0 = process.hrtime.bigint();
  execFileSync(game, ['--headless', '--seed', '1', '--mute', '--data-dir', path.join(work, 'data'), '--script', path.join(work, 'salon.txt')],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
  const frames = Math.round(44.1 * 60);
  console.log(`desktop headless, whole salon script: ${ms((seconds * 1000) / frames)} a frame on average (${frames} frames in ${seconds.toFixed(1)} s, launch included)`);
}
