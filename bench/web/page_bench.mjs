// The browser build's figures: download sizes (as they are and as sent), how
// soon the first screen shows and answers on a phone's connection (throttled
// through CDP), the frame rate on an emulated phone (390 x 844 at scale 3, by
// touch) for the title, the salon's dryer and the spa's first mask, the
// longest frames as a phase starts, and the salon's frame time in headless
// chromium against the desktop build on the same machine (salon.txt in both).
//   node bench/web/page_bench.mjs [SITE] [DESKTOP_GAME] [DESKTOP_SALON_BENCH]
// (defaults: build-web/site, build/platform/moonpetal-glow, build/bench_salon_bench)
// MPG_BENCH_ONLY=load,phone,browser runs only those parts (the sizes always show).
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
// The playthroughs as a child plays them: without the checks' screenshots and
// dumps (a screenshot reads the frame back and encodes it: a long frame no
// child meets).
const played = (file) => fs.readFileSync(path.join(root, 'tests/playthroughs', file), 'utf8')
  .split('\n').filter((l) => !/^\s*[\d.]+\s+(screenshot|dump)/.test(l)).join('\n');
const script = played('salon.txt');
const spaScript = played('spa.txt');
// The dryer's stroke: every lock fluttering, bubbles and drops on show.
const dryer = [21.0, 22.0];
// The spa's first page: the blackhead mask painted over the face.
const spaMask = [12.0, 13.5];

const only = (process.env.MPG_BENCH_ONLY || 'load,phone,browser').split(',');
const want = (part) => only.includes(part);

const stats = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { frames: s.length, median: at(0.5), p95: at(0.95), max: s[s.length - 1] };
};
const ms = (v) => v.toFixed(2) + ' ms';

// Sizes: the first screen is the page, the module and the first pack; as sent
// is the brotli copy beside a file (else gzip, else the file).
const size = (f) => fs.statSync(path.join(site, f)).size;
const sent = (f) => ['.br', '.gz'].map((e) => path.join(site, f + e)).filter((p) => fs.existsSync(p)).map((p) => fs.statSync(p).size)[0] ?? size(f);
const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
const manifest = JSON.parse(fs.readFileSync(path.join(site, 'packs.json'), 'utf8'));
const page0 = ['index.html', 'moonpetal_page.js', 'splash.png'];
const shell = [...page0, 'moonpetal-glow.js', 'moonpetal-glow.wasm', 'packs.json'];
const first = [...shell, 'packs/first.bin'];
const answers = [...first, 'packs/menu.bin'];
const all = [...shell, ...Object.values(manifest.packs).map((p) => p.url)];
const sum = (files, f) => files.reduce((n, x) => n + f(x), 0);
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
console.log(`first picture (the page and its splash): ${mb(sum(page0, size))}`);
console.log(`first screen running (module and title): ${mb(sum(first, size))}, sent ${mb(sum(first, sent))} (${mb(sum(first, gz))} gzipped)`);
console.log(`title answering (and the menus):          ${mb(sum(answers, size))}, sent ${mb(sum(answers, sent))}`);
console.log(`whole game:   ${mb(sum(all, size))}, sent ${mb(sum(all, sent))} (${mb(sum(all, gz))} gzipped)`);
for (const [n, p] of Object.entries(manifest.packs)) console.log(`  pack ${n}: ${mb(p.bytes)}, sent ${mb(sent(p.url))}`);
console.log(`  module: ${mb(size('moonpetal-glow.wasm'))} wasm, sent ${mb(sent('moonpetal-glow.wasm'))}; ${mb(size('moonpetal-glow.js'))} js`);

const server = await serveSite(site);
const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
  args: ['--enable-unsafe-swiftshader', '--no-sandbox', '--disable-background-networking'],
});
// A first visit, without the service worker: its fetches would go around the
// page's throttled connection, and its offline copy would share the machine.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, serviceWorkers: 'block' };

// A first visit on a throttled connection: when the splash shows, when progress
// shows, the game's first frame, the title, and the title answering a tap
// (its own packs and the menus in; the sizes above say how much that is).
const goal = (ok, text) => `${ok ? 'meets' : 'MISSES'} ${text}`;
for (const net of !want('load') ? [] : [{ name: '9 Mbit/s, 60 ms', down: 9e6, up: 3e6, latency: 60,
                     goals: (w) => [goal(w.splash < 500, 'splash under 500 ms'), goal(w.answers < 3000, 'answers under 3000 ms')] },
                   { name: '1.5 Mbit/s, 60 ms', down: 1.5e6, up: 0.75e6, latency: 60,
                     goals: (w) => [goal(w.progress < 1000, 'progress within 1000 ms'), goal(w.answers < 12000, 'answers under 12000 ms')] }]) {
  const ctx = await browser.newContext(phone);
  const p = await ctx.newPage();
  const cdp = await ctx.newCDPSession(p);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: net.latency, downloadThroughput: net.down / 8, uploadThroughput: net.up / 8 });
  const t0 = Date.now();
  const when = {};
  const mark = (name) => { when[name] ??= Date.now() - t0; };
  await p.goto(server.url + 'index.html?seed=1&mute');
  const poll = (fn, name) => p.waitForFunction(fn, null, { polling: 20, timeout: 120_000 }).then(() => mark(name));
  await Promise.all([
    poll(() => document.getElementById('splash').naturalWidth > 0, 'splash'),
    poll(() => { const w = document.getElementById('wait'); return w.classList.contains('on') && w.firstElementChild.offsetWidth >= 0; }, 'progress').catch(() => {}),
    poll(() => window.moonpetal.frames() > 0, 'frame'),
    poll(() => window.moonpetal.trace().some((e) => e.ev === 'scene' && e.name === 'MainScreen'), 'title'),
    poll(() => window.moonpetal.trace().some((e) => e.ev === 'scene' && e.name === 'MainScreen') && window.moonpetal.packs().menu === 'ready', 'answers'),
  ]);
  console.log(`${net.name}: splash ${when.splash} ms, progress ${when.progress ?? 'never'} ms, first frame ${when.frame} ms, ` +
              `title ${when.title} ms, title answers ${when.answers} ms; ${net.goals(when).join(', ')}`);
  await ctx.close();
}

// The game's frames on the emulated phone: frames drawn over a stretch of a
// script (the page's counters: seconds since launch for each frame drawn).
async function phoneRun(text, until) {
  const ctx = await browser.newContext(phone);
  const page = await ctx.newPage();
  await page.goto(server.url + 'index.html?seed=1&mute');
  await page.waitForFunction(() => window.moonpetal.frames() > 2, null, { timeout: 60_000 });
  await page.evaluate((s) => window.moonpetal.runScript(s), text);
  await page.waitForFunction((t) => window.moonpetal.workTimes().some(([c]) => c > t), until, { timeout: 180_000 });
  const work = await page.evaluate(() => window.moonpetal.workTimes());
  const pixels = await page.evaluate(() => window.moonpetal.pixels?.() ??
    { width: document.getElementById('canvas').width, height: document.getElementById('canvas').height, ratio: devicePixelRatio, changes: [] });
  const scenes = await page.evaluate(() => window.moonpetal.trace().filter((e) => e.ev === 'scene' || e.ev === 'replace')
    .map((e) => [e.ev === 'scene' ? e.name : e.to, e.t, e.ev]));
  await ctx.close();
  return { work, pixels, scenes };
}
const fps = (work, [from, to]) => {
  const c = work.map(([t]) => t).filter((t) => t >= from && t < to);
  return c.length > 1 ? (c.length - 1) / (c[c.length - 1] - c[0]) : 0;
};
// The longest frame to frame from the frame that builds a scene to half a
// second after its fade in ends, and how much of it was the game's own work (building,
// decoding, uploading) rather than the browser's drawing.
const startCost = (work, scenes, name) => {
  const built = scenes.find(([n, , ev]) => n === name && ev === 'replace');
  const s = scenes.find(([n, , ev]) => n === name && ev === 'scene');
  if (!built || !s) return 'not reached';
  const w = work.filter(([t]) => t >= built[1] - 0.05 && t < s[1] + 0.5);
  let worst = [0, 0];
  for (let i = 1; i < w.length; ++i) if ((w[i][0] - w[i - 1][0]) * 1000 > worst[0]) worst = [(w[i][0] - w[i - 1][0]) * 1000, w[i][1]];
  const busiest = Math.max(...w.map(([, x]) => x));
  return `${worst[0].toFixed(0)} ms (its work ${worst[1].toFixed(0)} ms; busiest work ${busiest.toFixed(0)} ms)`;
};
if (want('phone')) {
  const salon = await phoneRun(script, dryer[1] + 0.5);
  const spa = await phoneRun(spaScript, spaMask[1] + 0.5);
  const px = (p) => `${p.width} x ${p.height} at ratio ${p.ratio}${p.changes?.length ? ` (changes: ${p.changes.map(([t, r]) => `${r} at ${t.toFixed(1)} s`).join(', ')})` : ''}`;
  console.log(`phone 390 x 844 at scale 3: buffer after the salon ${px(salon.pixels)}; after the spa ${px(spa.pixels)}`);
  const rates = [['title', fps(salon.work, [2.5, 4.4])], ['dryer', fps(salon.work, dryer)], ['spa mask', fps(spa.work, spaMask)]];
  console.log(`phone fps (goal 60): ${rates.map(([n, r]) => `${n} ${r.toFixed(1)}`).join(', ')}`);
  // Where a frame's time goes: the game's own work (input, updates, drawing
  // calls) against the whole frame (the browser's compositing and GPU process).
  const split = (work, [from, to]) => {
    const inside = work.map(([c, w], i) => [c, w, i ? (c - work[i - 1][0]) * 1000 : NaN]).filter(([c]) => c >= from && c < to);
    return `work median ${ms(stats(inside.map(([, w]) => w)).median)}, frame to frame median ${ms(stats(inside.slice(1).map(([, , g]) => g)).median)}`;
  };
  console.log(`phone, where the time goes: dryer ${split(salon.work, dryer)}; spa mask ${split(spa.work, spaMask)}`);
  console.log(`phone, longest frame as a phase starts: salon ${startCost(salon.work, salon.scenes, 'HairSalon')}, ` +
              `spa ${startCost(spa.work, spa.scenes, 'SpaView')}, phase selection ${startCost(salon.work, salon.scenes, 'level_screen')}`);
}

let web = null, webGap = null;
if (want('browser')) {
// The browser at one CSS pixel a design unit: the game's own work per frame
// (input, updates, drawing calls).
const page = await (await browser.newContext({ viewport: { width: 768, height: 1024 }, hasTouch: true, serviceWorkers: 'block' })).newPage();
await page.goto(server.url + 'index.html?seed=1&mute');
await page.waitForFunction(() => window.moonpetal.frames() > 2);
await page.evaluate((s) => window.moonpetal.runScript(s), script);
await page.waitForFunction((t) => window.moonpetal.workTimes().some(([c]) => c > t), dryer[1] + 0.5, { timeout: 120_000 });
const work = await page.evaluate(() => window.moonpetal.workTimes());
const blower = await page.evaluate(() => window.moonpetal.trace().find((e) => e.ev === 'effect' && e.file === 'blower.mp3'));
web = stats(work.filter(([c]) => c >= dryer[0] && c < dryer[1]).map(([, w]) => w));
const webSalon = stats(work.filter(([c]) => c >= 11 && c < dryer[1]).map(([, w]) => w));
// From one frame to the next: what the page's whole frame costs (the WebGL
// drawing happens in the browser's GPU process, swiftshader here, outside the game's work).
const gaps = (from, to) => stats(work.slice(1).map(([c], i) => [c, (c - work[i][0]) * 1000]).filter(([c]) => c >= from && c < to).map(([, g]) => g));
webGap = gaps(...dryer);
const titleGap = gaps(2, 4);
console.log(`browser 768 x 1024, the dryer ${blower ? `blowing from ${blower.t} s` : 'NOT heard'}`);
console.log(`browser 768 x 1024, frame to frame: dryer median ${ms(webGap.median)}, busiest ${ms(webGap.max)}; title median ${ms(titleGap.median)}`);
console.log(`browser 768 x 1024, dryer stroke: median ${ms(web.median)}, p95 ${ms(web.p95)}, busiest ${ms(web.max)} (${web.frames} frames)`);
console.log(`browser 768 x 1024, salon so far: median ${ms(webSalon.median)}, p95 ${ms(webSalon.p95)}, busiest ${ms(webSalon.max)}`);
}
await browser.close();
await server.close();

// The desktop: its salon benchmark's dryer frame, on the same renderer code (Mesa offscreen).
if (want('browser') && fs.existsSync(salonBench)) {
  const out = JSON.parse(execFileSync(salonBench, ['--benchmark_filter=DryerFrame', '--benchmark_format=json'],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: ['ignore', 'pipe', 'ignore'] }));
  const b = out.benchmarks.find((x) => x.name.includes('DryerFrame'));
  const desk = b.real_time * ({ ms: 1, us: 1e-3, ns: 1e-6 }[b.time_unit] ?? 1);
  console.log(`desktop, dryer frame (bench_salon_bench): ${ms(desk)}`);
  console.log(`ratio browser/desktop, dryer: game's work median ${(web.median / desk).toFixed(2)}, busiest ${(web.max / desk).toFixed(2)}; ` +
              `whole frame median ${(webGap.median / desk).toFixed(1)}, busiest ${(webGap.max / desk).toFixed(1)}`);
}
// And the whole salon script headless on the desktop, frames as fast as they go.
if (want('browser') && fs.existsSync(game)) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mpg-bench-'));
  fs.writeFileSync(path.join(work, 'salon.txt'), script);
  const t0 = process.hrtime.bigint();
  execFileSync(game, ['--headless', '--seed', '1', '--mute', '--data-dir', path.join(work, 'data'), '--script', path.join(work, 'salon.txt')],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  const seconds = Number(process.hrtime.bigint() - t0) / 1e9;
  const frames = Math.round(44.1 * 60);
  console.log(`desktop headless, whole salon script: ${ms((seconds * 1000) / frames)} a frame on average (${frames} frames in ${seconds.toFixed(1)} s, launch included)`);
}
