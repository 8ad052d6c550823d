// The browser build in Debian's headless chromium, against build-web/site served
// on 127.0.0.1: what the first screen fetches and in what order, touch from the title into the
// salon, the trace and a screenshot as the desktop's, the back key, and the
// language kept across a reload. MPG_SITE names the site; MPG_DESKTOP_GAME the
// desktop program to compare with (those comparisons are skipped without it).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { env, useBrowser, open, trace, scenes, sceneShown, tap, drag, findNode, desktopRun, compareImages, desktopGame } from './support.mjs';

useBrowser();

test('the first screen comes from the page folder alone and compressed; the phases come after the title\'s own packs', async () => {
  const t = await open();
  await sceneShown(t.page, 'MainScreen');
  await t.page.waitForFunction(() => window.moonpetal.packs().music === 'ready', null, { timeout: 20_000 });
  await t.page.waitForTimeout(500);
  // blob: addresses are the page's own memory (the splash picture), not the network.
  const files = t.requests.filter((u) => !u.startsWith('blob:')).map((u) => {
    assert.ok(u.startsWith(env.server.url), `a request left the page's folder: ${u}`);
    return u.slice(env.server.url.length).split('?')[0];
  });
  for (const f of ['index.html', 'moonpetal_page.js', 'splash.png', 'moonpetal-glow.js', 'moonpetal-glow.wasm', 'packs.json',
                   'packs/first.bin', 'packs/menu.bin', 'packs/music.bin'])
    assert.ok(files.includes(f), `${f} not fetched: ${files}`);
  assert.ok(!files.some((f) => f.startsWith('icons/')), `the page fetched a picture it does not show: ${files}`);
  // The title's music and the phases wait for what the title's buttons need.
  const at = (f) => files.indexOf(f);
  assert.ok(at('packs/menu.bin') < at('packs/music.bin'), files.join(' '));
  if (files.includes('packs/play.bin')) assert.ok(at('packs/music.bin') < at('packs/play.bin'), files.join(' '));
  assert.ok(!files.some((f) => f.startsWith('packs/fonts-')), `a script font was fetched for English: ${files}`);
  for (const f of ['moonpetal-glow.wasm', 'moonpetal-glow.js', 'packs/first.bin'])
    assert.match(t.encodings[env.server.url + f] ?? 'none', /^(br|gzip)$/, `${f} came uncompressed`);
  assert.deepEqual(t.errors, []);
  assert.ok(!t.logs.some((l) => /not found|cannot open/.test(l)), t.logs.join('\n'));
  // Installable: a manifest for a full-screen portrait game with its icons, and
  // the service worker that keeps it offline running.
  const app = await t.page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]').href;
    const m = await (await fetch(link)).json();
    const icons = await Promise.all(m.icons.map(async (i) => {
      const img = await createImageBitmap(await (await fetch(new URL(i.src, link))).blob());
      return `${i.purpose} ${i.sizes} ${img.width}x${img.height}`;
    }));
    const reg = await navigator.serviceWorker.ready;
    return { name: m.name, display: m.display, orientation: m.orientation, icons, worker: !!reg.active };
  });
  assert.deepEqual(app, { name: 'Moonpetal Glow', display: 'fullscreen', orientation: 'portrait', worker: true,
                          icons: ['any 192x192 192x192', 'any 512x512 512x512', 'maskable 512x512 512x512'] });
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
  await t.ctx.close();  // the desktop's run below has the machine to itself
  if (desktopGame) {
    const d = desktopRun('4.5 tap 384 180\n8.0 tap 384 512\n11.0 drag 250 700 520 700 1.0\n13.5 quit\n');
    assert.deepEqual(scenes(d.events), scenes(events));
    // The praise voices are drawn at random, and the page's draws follow real time.
    const fixed = (files) => [...files].filter((f) => !f.startsWith('Vocal_')).sort();
    assert.deepEqual(fixed(effects), fixed(new Set(d.events.filter((e) => e.ev === 'effect').map((e) => e.file))));
  }
});

test('the salon looks as on the desktop at the same moment of the same script', { skip: !desktopGame && 'MPG_DESKTOP_GAME not set' }, async () => {
  const script = '4.5 tap 384 180\n8.0 tap 384 512\n14.0 screenshot OUT/salon.png\n';
  const d = desktopRun(script + '14.1 quit\n');
  const t = await open();
  await t.page.evaluate((s) => window.moonpetal.runScript(s), script.replace('OUT/', '/tmp/'));
  // The script counts the game's time, which a loaded machine stretches.
  await t.page.waitForFunction(() => window.moonpetal.trace().some((e) => e.ev === 'scene' && e.name === 'HairSalon'), null, { timeout: 120_000 });
  await t.page.waitForFunction(() => { try { window.moonpetal.readFile('/tmp/salon.png'); return true; } catch { return false; } }, null, { timeout: 120_000 });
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
