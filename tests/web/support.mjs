// What the browser tests share: the site served on 127.0.0.1, Debian's
// chromium, a page on the game with touch, and the desktop game to compare with.
import { before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from './serve.mjs';

export const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
const site = process.env.MPG_SITE || path.join(root, 'build-web/site');
export const desktopGame = process.env.MPG_DESKTOP_GAME || '';
export const W = 768, H = 1024;  // the viewport: one CSS pixel a design unit

export const env = {};
// Debian's chromium, headless, with extra switches when a test needs them.
export function launch(extra = []) {
  const executablePath = process.env.CHROMIUM_PATH || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser']).toString().trim();
  return chromium.launch({
    executablePath,
    args: ['--enable-unsafe-swiftshader', '--no-sandbox', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required', ...extra],
  });
}
// The server and browser for one test file.
export function useBrowser() {
  before(async () => {
    env.server = await serveSite(site);
    env.browser = await launch();
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.close();
  });
}

// Screens a child holds: a phone (9:19.5) and a tablet, by touch.
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
export const tablet = { viewport: { width: 800, height: 1280 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A page on the game with touch, its console, its requests and the encodings
// they came in kept.
export async function open(query = '?seed=1', context = null) {
  const ctx = context || (await env.browser.newContext({ viewport: { width: W, height: H }, hasTouch: true }));
  const page = await ctx.newPage();
  const logs = [], errors = [], requests = [], encodings = {};
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('request', (r) => requests.push(r.url()));
  page.on('response', async (r) => { encodings[r.url().split('?')[0]] = (await r.allHeaders())['content-encoding'] || ''; });
  await page.goto(env.server.url + 'index.html' + query);
  await page.waitForFunction(() => window.moonpetal.frames() > 2, null, { timeout: 30_000 });
  const cdp = await ctx.newCDPSession(page);
  return { ctx, page, logs, errors, requests, encodings, cdp };
}

// The console line the game writes as a screen comes up (waiting for it runs
// no script in the page, which the browser would count as a user's gesture).
export function screenUp(page, name, timeout = 30_000) {
  return page.waitForEvent('console', { predicate: (m) => m.text().includes(`web: ${name} is up`), timeout });
}
// Design units to a viewport's CSS pixels: the design area whole at one
// scale, in the middle of the canvas, which covers the viewport.
export function designToPage(viewport, x, y) {
  const k = Math.min(viewport.width / 768, viewport.height / 1024);
  return [(viewport.width - 768 * k) / 2 + x * k, (viewport.height - 1024 * k) / 2 + (1024 - y) * k];
}
// A tap through the browser's own touch input (CDP), at design units.
export async function touchTap(cdp, viewport, x, y) {
  const [px, py] = designToPage(viewport, x, y);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: px, y: py }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

export const trace = (page) => page.evaluate(() => window.moonpetal.trace());
export const scenes = (events) => events.filter((e) => e.ev === 'scene').map((e) => e.name);
export async function sceneShown(page, name, timeout = 20_000) {
  await page.waitForFunction((n) => window.moonpetal.trace().some((e) => e.ev === 'scene' && e.name === n), name, { timeout });
}
// Design units (origin bottom-left) to the page's pixels.
export const px = (x, y) => [x * (W / 768), (1024 - y) * (H / 1024)];
export async function tap(page, x, y) {
  await page.touchscreen.tap(...px(x, y));
}
// A one-finger drag, as a child's: touch events through the browser's own input.
export async function drag(t, [x1, y1], [x2, y2], ms) {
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
export function findNode(node, match) {
  if (!node) return null;
  if (match(node)) return node;
  for (const c of node.children || []) {
    const f = findNode(c, match);
    if (f) return f;
  }
  return null;
}

// The desktop game headless on a script; its trace and the files it wrote.
export function desktopRun(script) {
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
export function compareImages(page, a, b, tol) {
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
