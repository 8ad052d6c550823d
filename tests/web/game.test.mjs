// The browser build in Debian's headless chromium, against build-web/site served
// on 127.0.0.1: what the first screen fetches, touch from the title into the
// salon, the trace and a screenshot as the desktop's, the back key, and the
// language kept across a reload. MPG_SITE names the site; MPG_DESKTOP_GAME the
// desktop program to compare with (those comparisons are skipped without it).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.MPG_SITE || path.join(root, 'build-web/site');
const desktopGame = process.env.MPG_DESKTOP_GAME || '';
const W = 768, H = 1024;  // the viewport: one CSS pixel a design unit

let server, browser;
before(async () => {
  server = await serveSite(site);
  const executablePath = process.env.CHROMIUM_PATH || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
  browser = await chromium.launch({
    executablePath,
    args: ['--enable-unsafe-swiftshader', '--no-sandbox', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required'],
  });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A page on the game with touch, its console and its requests kept.
async function open(query = '?seed=1', context = null) {
  const ctx = context || (await browser.newContext({ viewport: { width: W, height: H }, hasTouch: true }));
  const page = await ctx.newPage();
  const logs = [], errors = [], requests = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('request', (r) => requests.push(r.url()));
  await page.goto(server.url + 'index.html' + query);
  await page.waitForFunction(() => window.moonpetal.frames() > 2, null, { timeout: 30_000 });
  const cdp = await ctx.newCDPSession(page);
  return { ctx, page, logs, errors, requests, cdp };
}

const trace = (page) => page.evaluate(() => window.moonpetal.trace());
const scenes = (events) => events.filter((e) => e.ev === 'scene').map((e) => e.name);
async function sceneShown(page, name, timeout = 20_000) {
  await page.waitForFunction((n) => window.moonpetal.trace().some((e) => e.ev === 'scene' && e.name === n), name, { timeout });
}
// Design units (origin bottom-left) to the page's pixels.
const px = (x, y) => [x * (W / 768), (1024 - y) * (H / 1024)];
async function tap(page, x, y) {
  await page.touchscreen.tap(...px(x, y));
}
// A one-finger drag, as a child's: touch events through the browser's own input.
async function drag(t, [x1, y1], [x2, y2], ms) {
  const send = (type, p) => t.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p[0], y: p[1] }] : [] });
  const a = px(x1, y1), b = px(x2, y2), steps = Math.max(2, Math.round(ms / 16));
  await send('touchStart', a);
  for (let i = 1; i <= steps; ++i) {
    await send('touchMove', [a[0] + ((b[0] - a[0]) * i) / steps, a[1] + ((b[1] - a[1]) * i) / steps]);
    await t.page.waitForTimeout(16);
  }
  await send('touchEnd', null);
}
// The first node (depth first) of the dump that `match` accepts.
function findNode(node, match) {
  if (!node) return null;
  if (match(node)) return node;
  for (const c of node.children || []) {
    const f = findNode(c, match);
    if (f) return f;
  }
  return null;
}

// The desktop game headless on a script; its trace and the files it wrote.
function desktopRun(script) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'mpg-web-'));
  fs.writeFileSync(path.join(work, 'run.txt'), script.replaceAll('OUT/', work + '/'));
  execFileSync(desktopGame, ['--headless', '--seed', '1', '--mute', '--data-dir', path.join(work, 'data'),
                             '--script', path.join(work, 'run.txt'), '--trace', path.join(work, 'trace.jsonl')],
               { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  const events = fs.readFileSync(path.join(work, 'trace.jsonl'), 'utf8').split('\n').filter((l) => l).map((l) => JSON.parse(l));
  return { work, events };
}

// How far apart two PNGs are: the share of pixels off by more than `tol` in
// some channel, and the mean difference (decoded in the page: no extra packages).
function compareImages(page, a, b, tol) {
  return page.evaluate(async ({ a, b, tol }) => {
    const pixels = async (b64) => {
      const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
      const img = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.width !== q.width || p.height !== q.height) return { size: [p.width, p.height, q.width, q.height] };
    let off = 0, sum = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(p.data[i + k] - q.data[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > tol) ++off;
    }
    const n = p.data.length / 4;
    return { off: off / n, mean: sum / (3 * n) };
  }, { a: a.toString('base64'), b: b.toString('base64'), tol });
}

test('the first screen comes from the page folder alone, the phases only with the phase selection', async () => {
  const t = await open();
  await sceneShown(t.page, 'MainScreen');
  await t.page.waitForTimeout(1000);
  const files = t.requests.map((u) => {
    assert.ok(u.startsWith(server.url), `a request left the page's folder: ${u}`);
    return u.slice(server.url.length).split('?')[0];
  });
  for (const f of ['index.html', 'moonpetal_page.js', 'moonpetal-glow.js', 'moonpetal-glow.wasm', 'packs.json', 'packs/first.bin'])
    assert.ok(files.includes(f), `${f} not fetched: ${files}`);
  assert.ok(!files.includes('packs/play.bin'), 'the phases were fetched on the title');
  assert.ok(!files.some((f) => f.startsWith('packs/fonts-')), `a script font was fetched for English: ${files}`);
  assert.deepEqual(t.errors, []);
  assert.ok(!t.logs.some((l) => /not found|cannot open/.test(l)), t.logs.join('\n'));
  await t.ctx.close();
});

test('touch through the title into the salon and drag the shampoo: scenes and sounds as on the desktop', async () => {
  const t = await open();
  await sceneShown(t.page, 'MainScreen');
  await t.page.waitForTimeout(3500);  // the play button rises into place
  const audioBefore = await t.page.evaluate(() => Module.SDL2?.audioContext?.state);
  await tap(t.page, 384, 180);
  await sceneShown(t.page, 'level_screen');
  assert.equal(await t.page.evaluate(() => Module.SDL2.audioContext.state), 'running', `audio was ${audioBefore} and stayed so`);
  await t.page.waitForTimeout(3000);
  await tap(t.page, 384, 512);
  await sceneShown(t.page, 'HairSalon');
  await t.page.waitForTimeout(2500);
  await drag(t, [250, 700], [520, 700], 1000);
  await t.page.waitForTimeout(1500);
  const events = await trace(t.page);
  assert.deepEqual(scenes(events), ['SplashScreen', 'MainScreen', 'level_screen', 'HairSalon']);
  const effects = new Set(events.filter((e) => e.ev === 'effect').map((e) => e.file));
  assert.ok(effects.has('shampoo rub.mp3'), [...effects].join(', '));
  assert.ok(events.some((e) => e.ev === 'music' && e.file === 'MAIN SCREEN.mp3'));
  assert.deepEqual(t.errors, []);
  if (desktopGame) {
    const d = desktopRun('4.5 tap 384 180\n8.0 tap 384 512\n11.0 drag 250 700 520 700 1.0\n13.5 quit\n');
    assert.deepEqual(scenes(d.events), scenes(events));
    // The praise voices are drawn at random, and the page's draws follow real time.
    const fixed = (files) => [...files].filter((f) => !f.startsWith('Vocal_')).sort();
    assert.deepEqual(fixed(effects), fixed(new Set(d.events.filter((e) => e.ev === 'effect').map((e) => e.file))));
  }
  await t.ctx.close();
});

test('the salon looks as on the desktop at the same moment of the same script', { skip: !desktopGame && 'MPG_DESKTOP_GAME not set' }, async () => {
  const script = '4.5 tap 384 180\n8.0 tap 384 512\n14.0 screenshot OUT/salon.png\n';
  const d = desktopRun(script + '14.1 quit\n');
  const t = await open();
  await t.page.evaluate((s) => window.moonpetal.runScript(s), script.replace('OUT/', '/tmp/'));
  await t.page.waitForFunction(() => window.moonpetal.trace().some((e) => e.ev === 'scene' && e.name === 'HairSalon'), null, { timeout: 30_000 });
  await t.page.waitForFunction(() => { try { window.moonpetal.readFile('/tmp/salon.png'); return true; } catch { return false; } }, null, { timeout: 30_000 });
  const web = Buffer.from(await t.page.evaluate(() => Array.from(window.moonpetal.readFile('/tmp/salon.png'))));
  fs.writeFileSync(path.join(d.work, 'salon-web.png'), web);
  const diff = await compareImages(t.page, web, fs.readFileSync(path.join(d.work, 'salon.png')), 48);
  // The princess's idle animation runs on real time in the page; the rest matches.
  console.log(`salon, web against desktop: ${JSON.stringify(diff)}`);
  assert.ok(diff.off < 0.03 && diff.mean < 4, `web and desktop salons differ: ${JSON.stringify(diff)} (pictures in ${d.work})`);
  await t.ctx.close();
});

test('Escape and the browser back button are the back key', async () => {
  const t = await open();
  await sceneShown(t.page, 'MainScreen');
  await t.page.waitForTimeout(3500);
  await tap(t.page, 384, 180);
  await sceneShown(t.page, 'level_screen');
  await t.page.waitForTimeout(5500);  // the phase selection takes its back key after five seconds
  await t.page.keyboard.press('Escape');
  await t.page.waitForFunction(() => window.moonpetal.trace().filter((e) => e.ev === 'scene' && e.name === 'MainScreen').length === 2);
  await t.page.waitForTimeout(3500);
  await tap(t.page, 384, 180);
  await t.page.waitForFunction(() => window.moonpetal.trace().filter((e) => e.ev === 'scene' && e.name === 'level_screen').length === 2);
  await t.page.waitForTimeout(5500);
  await t.page.evaluate(() => history.back());
  await t.page.waitForFunction(() => window.moonpetal.trace().filter((e) => e.ev === 'scene' && e.name === 'MainScreen').length === 3);
  assert.equal(new URL(t.page.url()).pathname, '/index.html', 'the back button left the game');
  await t.ctx.close();
});

test('a language chosen in the picker is kept across a reload; the fonts of every writing come when the picker opens', async () => {
  const t = await open();
  await sceneShown(t.page, 'MainScreen');
  await t.page.waitForTimeout(3500);
  const globe = findNode((await t.page.evaluate(() => window.moonpetal.dump())).root, (n) => n.picture === 'mulity.png');
  assert.ok(globe, 'no language button on the title');
  await tap(t.page, ...globe.world);
  await t.page.waitForFunction(() => JSON.stringify(window.moonpetal.dump()).includes('"LanguageSelection"'));
  await t.page.waitForTimeout(1500);
  const dump = (await t.page.evaluate(() => window.moonpetal.dump())).root;
  for (const pack of ['fonts-cjk', 'fonts-arabic', 'fonts-indic', 'fonts-more'])
    assert.ok(t.requests.some((u) => u.endsWith(`packs/${pack}.bin`)), `${pack} was not fetched for the picker`);
  // The list opens on English; Spanish is two rows below, in view.
  const name = findNode(dump, (n) => n.text === 'Español');
  assert.ok(name && name.world[1] > 300 && name.world[1] < 760, `Spanish is not in view: ${JSON.stringify(name?.world)}`);
  await tap(t.page, ...name.world);
  await t.page.waitForFunction(() => window.moonpetal.trace().some((e) => e.ev === 'host' && e.call === 'My_LanguageCodeIs' && e.arg === '15'));
  await t.page.waitForTimeout(500);
  await t.page.reload();
  await t.page.waitForFunction(() => window.moonpetal.frames() > 2, null, { timeout: 30_000 });
  const calls = (await trace(t.page)).filter((e) => e.ev === 'host' && e.call === 'My_LanguageCodeIs').map((e) => e.arg);
  assert.deepEqual(calls, ['15']);
  await sceneShown(t.page, 'MainScreen');
  assert.deepEqual(t.errors, []);
  await t.ctx.close();
});
