// The page as a parent meets it on a phone or a tablet, by the browser's own
// touch input: the canvas covers the screen and follows its rotation, the
// first tap wakes the sound, a hidden page stops and comes back where it was,
// every finger sample the browser merges reaches the game, a window's margins
// show the room's stand-in until the room comes, and a browser without WebGL
// gets a picture and a line instead of a splash for ever.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { env, useBrowser, launch, open, trace, scenes, sceneShown, screenUp, designToPage, touchTap, phone, tablet, W, H,
         compareImages } from './support.mjs';

useBrowser();

// A context of that shape, a page that waits for the title without running
// script in it, and a CDP session for touch.
async function openOn(device, query = '?seed=1') {
  const ctx = await env.browser.newContext(device);
  const page = await ctx.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const title = screenUp(page, 'MainScreen');
  await page.goto(env.server.url + 'index.html' + query);
  await title;
  const cdp = await ctx.newCDPSession(page);
  return { ctx, page, cdp, errors, viewport: { ...device.viewport } };
}

// By touch from the title into the salon, its tools in place.
async function intoSalon(t) {
  await t.page.waitForTimeout(3500);  // the play button rises into place
  const phases = screenUp(t.page, 'level_screen');
  await touchTap(t.cdp, t.viewport, 384, 180);
  await phases;
  await t.page.waitForTimeout(3000);
  const salon = screenUp(t.page, 'HairSalon');
  await touchTap(t.cdp, t.viewport, 384, 512);
  await salon;
  await t.page.waitForTimeout(2500);
}

// The shampoo's stroke across the princess's hair, at the viewport's shape.
async function stroke(t, viewport) {
  const send = (type, p) => t.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p[0], y: p[1] }] : [] });
  await send('touchStart', designToPage(viewport, 250, 700));
  for (let i = 1; i <= 60; ++i) {
    await send('touchMove', designToPage(viewport, 250 + (270 * i) / 60, 700));
    await t.page.waitForTimeout(16);
  }
  await send('touchEnd');
}

// The canvas and its buffer once the game has drawn at the page's latest ratio.
const covers = async (page) => {
  await page.waitForFunction(() => {
    const c = document.getElementById('canvas'), r = c.getBoundingClientRect(), { ratio } = window.moonpetal.pixels();
    return c.width === Math.round(r.width * ratio) && c.height === Math.round(r.height * ratio);
  }, null, { timeout: 3000 }).catch(() => {});
  return measure(page);
};
const measure = (page) => page.evaluate(() => {
  const r = document.getElementById('canvas').getBoundingClientRect();
  const c = document.getElementById('canvas');
  return { rect: [r.left, r.top, r.width, r.height], view: [innerWidth, innerHeight], buffer: [c.width, c.height],
           pixels: window.moonpetal.pixels() };
});

function assertCovers(got, viewport, dpr) {
  assert.deepEqual(got.rect, [0, 0, viewport.width, viewport.height], `the canvas does not cover the viewport: ${JSON.stringify(got)}`);
  const { ratio, cap } = got.pixels;
  assert.equal(cap, Math.min(2, dpr));
  assert.ok(ratio >= 1 && ratio <= cap, `pixel ratio ${ratio}`);
  assert.deepEqual(got.buffer, [Math.round(viewport.width * ratio), Math.round(viewport.height * ratio)],
                   `the drawing buffer is not the canvas at ratio ${ratio}: ${JSON.stringify(got)}`);
}

for (const [name, device] of [['phone', phone], ['tablet', tablet]]) {
  test(`on a ${name} the canvas covers the screen, a tap plays the salon, and a rotation mid-game loses nothing`, async () => {
    const t = await openOn(device);
    assertCovers(await covers(t.page), t.viewport, device.deviceScaleFactor);
    await intoSalon(t);

    // Turned on its side mid-game: the canvas follows, the game draws on, and
    // the shampoo's stroke lands where the finger is in the new shape.
    const side = { width: t.viewport.height, height: t.viewport.width };
    await t.page.setViewportSize(side);
    await t.page.waitForTimeout(700);
    assertCovers(await covers(t.page), side, device.deviceScaleFactor);
    const before = await t.page.evaluate(() => window.moonpetal.frames());
    await stroke(t, side);
    await t.page.waitForTimeout(1500);
    assert.ok((await t.page.evaluate(() => window.moonpetal.frames())) > before + 10, 'the game stopped drawing after the rotation');
    const events = await trace(t.page);
    assert.deepEqual(scenes(events), ['SplashScreen', 'MainScreen', 'level_screen', 'HairSalon']);
    assert.ok(events.some((e) => e.ev === 'effect' && e.file === 'shampoo rub.mp3'), 'the stroke after the rotation did not rub');
    // And back upright.
    await t.page.setViewportSize(t.viewport);
    await t.page.waitForTimeout(700);
    assertCovers(await covers(t.page), t.viewport, device.deviceScaleFactor);
    assert.deepEqual(t.errors, []);
    await t.ctx.close();
  });
}

test('on a phone the first tap wakes the sound, and the effect it plays is heard', async () => {
  // Nothing runs in the page before the tap: a script run from the test would
  // count as a gesture and start the sound by itself.
  const t = await openOn(phone);
  await t.page.waitForTimeout(3500);
  const phases = screenUp(t.page, 'level_screen');
  await touchTap(t.cdp, t.viewport, 384, 180);
  await phases;
  assert.equal((await t.page.evaluate(() => window.moonpetal.sound())).state, 'running', 'the sound stayed suspended after a tap');
  await t.page.waitForFunction(() => window.moonpetal.sound().level > 0.01, null, { timeout: 5000, polling: 50 });
  const effects = (await trace(t.page)).filter((e) => e.ev === 'effect');
  assert.ok(effects.length > 0, 'no effect played on the tap');
  assert.deepEqual(t.errors, []);
  await t.ctx.close();
});

// The page hidden (another tab, the home screen) with or without the window
// losing focus, or put in the back-forward cache and taken out again.
const hidings = [
  { name: 'hidden without losing focus', hide: ['hidden'], show: ['visible'] },
  { name: 'hidden and losing focus', hide: ['blur', 'hidden'], show: ['visible', 'focus'] },
  { name: 'shown again before focus comes back', hide: ['blur', 'hidden'], show: ['visible'] },
  { name: 'kept in the back-forward cache', hide: ['pagehide', 'hidden'], show: ['visible', 'pageshow'] },
];
const act = (page, steps) => page.evaluate((steps) => {
  for (const s of steps) {
    if (s === 'hidden' || s === 'visible') {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => s === 'hidden' });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => s });
      document.dispatchEvent(new Event('visibilitychange'));
    } else if (s === 'blur' || s === 'focus') {
      window.dispatchEvent(new FocusEvent(s));
    } else {
      window.dispatchEvent(new PageTransitionEvent(s, { persisted: true }));
    }
  }
}, steps);

for (const h of hidings) {
  test(`${h.name}, the page draws and plays nothing, then goes on where it was`, async () => {
    const t = await openOn({ viewport: { width: W, height: H }, hasTouch: true });
    await intoSalon(t);  // the princess idles there: a frame drawn every display frame
    const state = () => t.page.evaluate(() => ({ frames: window.moonpetal.frames(), sound: window.moonpetal.sound().state }));
    await act(t.page, h.hide);
    await t.page.waitForTimeout(300);
    const hidden = await state();
    await t.page.waitForTimeout(1500);
    const later = await state();
    assert.equal(later.frames, hidden.frames, 'frames were drawn while hidden');
    assert.equal(later.sound, 'suspended', 'the sound played on while hidden');
    await act(t.page, h.show);
    await t.page.waitForTimeout(1500);
    const back = await state();
    assert.ok(back.frames > later.frames + 10, `the game did not draw again (${later.frames} -> ${back.frames})`);
    assert.equal(back.sound, 'running');
    // Where it was: the salon, and the shampoo still rubs.
    await stroke(t, t.viewport);
    await t.page.waitForTimeout(1000);
    const events = await trace(t.page);
    assert.deepEqual(scenes(events), ['SplashScreen', 'MainScreen', 'level_screen', 'HairSalon']);
    assert.ok(events.some((e) => e.ev === 'effect' && e.file === 'shampoo rub.mp3'), 'the salon did not answer after being shown');
    await t.ctx.close();
  });
}

test('every sample the browser merges into one finger move reaches the game as its own move, in order', async () => {
  const t = await open('?seed=1&record');
  await sceneShown(t.page, 'MainScreen');
  await t.page.waitForFunction(() => window.moonpetal.packs().menu === 'ready');
  // A stroke of known samples sent at once, faster than frames: the browser
  // hands the page fewer move events than samples.
  const samples = Array.from({ length: 48 }, (_, i) => [100 + 11 * i, 300 + 5 * i]);
  const send = (type, p) => t.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p[0], y: p[1] }] : [] });
  await t.page.evaluate(() => {
    window.moveEvents = 0;
    document.getElementById('canvas').addEventListener('pointermove', () => ++window.moveEvents);
  });
  await send('touchStart', [100, 290]);
  await Promise.all(samples.map((p) => send('touchMove', p)));
  await send('touchEnd');
  await t.page.waitForTimeout(500);
  const merged = await t.page.evaluate(() => window.moveEvents);
  const lines = new TextDecoder().decode(await t.page.evaluate(() => new Uint8Array(window.moonpetal.readFile('/tmp/record.txt'))))
    .split('\n').map((l) => l.split(' ')).filter(([, what]) => what === 'down' || what === 'move' || what === 'up');
  const moves = lines.filter(([, what]) => what === 'move').map(([, , x, y]) => [Number(x), Number(y)]);
  console.log(`${samples.length} samples came as ${merged} move events`);
  assert.deepEqual(moves.map(([x, y]) => [Math.round(x), Math.round(y)]), samples.map(([x, y]) => [x, 1024 - y]));
  assert.deepEqual(lines.map(([, what]) => what), ['down', ...samples.map(() => 'move'), 'up']);
  await t.ctx.close();
});

// The menus' rooms come after the menus: until then the margins of a window
// that is not 3:4 show a small stand-in of the room (never black), then the room.
test('a wide window shows the title room\'s stand-in while the room is on its way, then the room', async () => {
  const ctx = await env.browser.newContext({ viewport: { width: 1600, height: 900 }, hasTouch: true, serviceWorkers: 'block' });
  const page = await ctx.newPage();
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route('**/packs/rooms.bin*', async (route) => { await held; await route.continue(); });
  const title = screenUp(page, 'MainScreen');
  await page.goto(env.server.url + 'index.html?seed=1&mute');
  await title;
  await page.waitForTimeout(1000);
  // Left of the design area (675 x 900 in the middle): the room alone.
  const margin = { x: 20, y: 0, width: 400, height: 900 };
  const black = await page.evaluate(() => {
    const c = document.createElement('canvas');
    c.width = 400; c.height = 900;
    c.getContext('2d').fillRect(0, 0, 400, 900);
    return c.toDataURL('image/png').split(',')[1];
  });
  const soon = await page.screenshot({ clip: margin });
  const fromBlack = await compareImages(page, soon, Buffer.from(black, 'base64'), 24);
  assert.ok(fromBlack.off > 0.9, `the margins are dark while the room is on its way: ${JSON.stringify(fromBlack)}`);
  assert.notEqual(await page.evaluate(() => window.moonpetal.packs().rooms), 'ready');
  release();
  await page.waitForFunction(() => window.moonpetal.packs().rooms === 'ready', null, { timeout: 30_000 });
  await page.waitForTimeout(500);
  const room = await page.screenshot({ clip: margin });
  const changed = await compareImages(page, soon, room, 24);
  assert.ok(changed.off > 0.015, `the room did not replace its stand-in: ${JSON.stringify(changed)}`);
  await ctx.close();
});

test('without WebGL the page shows a picture and one line for the grown-up, not a splash for ever', async () => {
  const browser = await launch(['--disable-webgl', '--disable-3d-apis']);
  try {
    const ctx = await browser.newContext(phone);
    const page = await ctx.newPage();
    const errors = [], requests = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('request', (r) => requests.push(r.url()));
    await page.goto(env.server.url + 'index.html');
    const note = page.locator('#nogame');
    await note.waitFor({ state: 'visible', timeout: 10_000 });
    assert.equal((await note.innerText()).trim(), 'this browser cannot draw the game');
    const picture = await page.evaluate(async () => {
      const img = document.querySelector('#nogame img');
      await img.decode();
      const r = img.getBoundingClientRect();
      return { w: img.naturalWidth, shown: [r.width, r.height], inView: r.top >= 0 && r.bottom <= innerHeight };
    });
    assert.ok(picture.w >= 192 && picture.shown[0] > 100 && picture.inView, JSON.stringify(picture));
    assert.ok(!requests.some((u) => u.endsWith('.wasm') || u.includes('/packs/')), 'the game was fetched for nothing');
    assert.equal(await page.locator('#canvas').isVisible(), false);
    assert.deepEqual(errors, []);
    await page.screenshot({ path: process.env.MPG_WEB_SHOTS ? `${process.env.MPG_WEB_SHOTS}/no-webgl.png` : undefined });
  } finally {
    await browser.close();
  }
});
