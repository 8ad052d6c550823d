// The grown-up's gate in the page, by the browser's own touch input at a
// phone's shape and a tablet's: a share keeps the picture in the game, but
// nothing reaches the browser (no share, no download) until the gate's three
// numerals are tapped in the order shown; a numeral out of order closes it
// with nothing handed over, and passing it hands the picture to the browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { env, useBrowser, screenUp, touchTap, designToPage, findNode, trace, phone } from './support.mjs';

useBrowser();

const tablet34 = { viewport: { width: 768, height: 1024 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };

// The title, reached without running script in the page; downloads counted by
// the browser itself.
async function openOn(device) {
  const ctx = await env.browser.newContext({ ...device, acceptDownloads: true });
  const page = await ctx.newPage();
  const errors = [], downloads = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('download', (d) => downloads.push(d.suggestedFilename()));
  const title = screenUp(page, 'MainScreen');
  await page.goto(env.server.url + 'index.html?seed=1&mute');
  await title;
  const cdp = await ctx.newCDPSession(page);
  return { ctx, page, cdp, errors, downloads, viewport: { ...device.viewport } };
}

const tapAt = (t, x, y) => touchTap(t.cdp, t.viewport, x, y);
async function stroke(t, [x1, y1], [x2, y2]) {
  const send = (type, p) => t.cdp.send('Input.dispatchTouchEvent',
                                       { type, touchPoints: p ? [{ x: p[0], y: p[1] }] : [] });
  await send('touchStart', designToPage(t.viewport, x1, y1));
  for (let i = 1; i <= 60; ++i) {
    await send('touchMove', designToPage(t.viewport, x1 + ((x2 - x1) * i) / 60, y1 + ((y2 - y1) * i) / 60));
    await t.page.waitForTimeout(16);
  }
  await send('touchEnd');
}

// The gate over the running scene, or null: the numerals asked (in order) and
// where each pad key is, in design units.
async function gate(page) {
  const root = (await page.evaluate(() => window.moonpetal.dump())).root;
  const g = findNode(root, (n) => n.class === 'ShareGate');
  if (!g) return null;
  const numeral = (n) => Number(/^gate_key_(\d)\.png$/.exec(n.picture || '')?.[1] || 0);
  const asked = g.children.filter((n) => n.type !== 'Menu' && numeral(n)).sort((a, b) => a.x - b.x).map(numeral);
  const keys = {};
  const pad = g.children.find((n) => n.children.some((k) => numeral(k)));
  for (const k of pad?.children || []) if (numeral(k)) keys[numeral(k)] = k.world;
  return { asked, keys };
}

// What has left the game so far: the page's own record and the browser's downloads.
const handedOver = async (t) => ({ page: (await t.page.evaluate(() => window.moonpetal.shared())).length,
                                   downloads: t.downloads.length });
const hostCalls = (events, call) => events.filter((e) => e.ev === 'host' && e.call === call).length;

for (const [name, device] of [['a phone (9:19.5)', phone], ['a tablet (3:4)', tablet34]]) {
  test(`on ${name} a share reaches the browser only past the gate, and a numeral out of order closes it`, async () => {
    const t = await openOn(device);
    await t.page.waitForTimeout(3500);  // the play button rises into place
    const phases = screenUp(t.page, 'level_screen');
    await tapAt(t, 384, 180);
    await phases;
    await t.page.waitForTimeout(3000);
    const salon = screenUp(t.page, 'HairSalon');
    await tapAt(t, 384, 512);
    await salon;
    await t.page.waitForTimeout(2500);
    // A stroke of the shampoo brings the settings gear in.
    await stroke(t, [250, 700], [520, 700]);
    await t.page.waitForTimeout(1500);
    // The gear opens the drawer; its share button keeps the picture and opens the gate.
    await tapAt(t, 715, 984);
    await t.page.waitForTimeout(1500);
    await tapAt(t, 315, 984);
    await t.page.waitForTimeout(1000);

    const first = await gate(t.page);
    assert.ok(first, 'the share opened no gate');
    assert.equal(new Set(first.asked).size, 3, `asked ${first.asked}`);
    assert.equal(Object.keys(first.keys).length, 9);
    assert.deepEqual(await handedOver(t), { page: 0, downloads: 0 }, 'the picture left before the gate was passed');
    let events = await trace(t.page);
    assert.equal(hostCalls(events, 'keepPicture'), 1, 'the picture was not kept in the game');
    assert.equal(hostCalls(events, 'Open_Share_Sheet'), 0);

    // The second numeral first: the gate closes and nothing leaves.
    await tapAt(t, ...first.keys[first.asked[1]]);
    await t.page.waitForTimeout(800);
    assert.equal(await gate(t.page), null, 'a numeral out of order left the gate open');
    assert.deepEqual(await handedOver(t), { page: 0, downloads: 0 }, 'a wrong tap let the picture out');
    assert.equal(hostCalls(await trace(t.page), 'Open_Share_Sheet'), 0);

    // Shared again: a gate of its own; two right numerals are not yet enough.
    await tapAt(t, 315, 984);
    await t.page.waitForTimeout(1000);
    const second = await gate(t.page);
    assert.ok(second, 'the second share opened no gate');
    for (const n of second.asked.slice(0, 2)) {
      await tapAt(t, ...second.keys[n]);
      await t.page.waitForTimeout(400);
    }
    assert.ok(await gate(t.page), 'the gate closed before its third numeral');
    assert.deepEqual(await handedOver(t), { page: 0, downloads: 0 }, 'the picture left before the third numeral');

    // The third: the picture is handed to the browser (a download in headless chromium, which shares no files).
    await tapAt(t, ...second.keys[second.asked[2]]);
    await t.page.waitForFunction(() => window.moonpetal.shared().length > 0, null, { timeout: 5000 });
    await t.page.waitForTimeout(500);
    assert.equal(await gate(t.page), null);
    const shared = await t.page.evaluate(() => window.moonpetal.shared());
    assert.equal(shared.length, 1, JSON.stringify(shared));
    assert.deepEqual(t.downloads, shared.filter((s) => s.via === 'download').map((s) => s.name));
    assert.match(shared[0].name, /\.png$/);
    events = await trace(t.page);
    assert.equal(hostCalls(events, 'keepPicture'), 2);
    assert.equal(hostCalls(events, 'Open_Share_Sheet'), 1);
    assert.deepEqual(t.errors, []);
    await t.ctx.close();
  });
}
