// The automation scripts under tests/playthroughs/ played in the page from
// launch (window.moonpetal.runScript) and checked against the expectations the
// desktop's playthroughs meet: scenes in order, sounds played, things done once,
// nothing after a closing sound, screenshots written. The page plays on real
// time, so by default only the whole game's script runs (every phase in one);
// MPG_WEB_PLAYTHROUGHS=all plays each of them, MPG_WEB_PLAYTHROUGH=NAME.txt one.
// The whole game's script also plays offline, after one visit to the title.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { root, env, useBrowser, open, W, H } from './support.mjs';

useBrowser();

const dir = path.join(root, 'tests/playthroughs');
const all = process.env.MPG_WEB_PLAYTHROUGHS === 'all';
for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.txt') && (all || f === (process.env.MPG_WEB_PLAYTHROUGH || 'whole-game.txt'))).sort()) {
  const expect = JSON.parse(fs.readFileSync(path.join(dir, file.replace(/\.txt$/, '.expect.json')), 'utf8'));
  const missing = (expect.requires || []).filter((f) => !fs.existsSync(path.join(root, 'assets', f)));
  const script = fs.readFileSync(path.join(dir, file), 'utf8');
  // The page draws a frame whenever the browser does: a script that starts two
  // touches a frame apart races the frame rate and is for the headless game only.
  const commands = script.split('\n').map((l) => l.trim().split(/\s+/)).filter(([t]) => !isNaN(parseFloat(t)));
  const times = commands.map(([t]) => parseFloat(t)).sort((a, b) => a - b);
  const starts = commands.filter(([, c]) => ['tap', 'down', 'drag'].includes(c)).map(([t]) => parseFloat(t)).sort((a, b) => a - b);
  const racing = starts.some((t, i) => i > 0 && t > starts[i - 1] && t - starts[i - 1] < 0.05);
  const skip = racing && 'starts touches a frame apart';
  // The script played from launch in t's page, checked against its expectations.
  const playAndCheck = async (t) => {
    assert.deepEqual(missing, [], 'asset files the script needs are missing');
    const end = times[times.length - 1];
    // Done when the script's quit has ended the page's loop. The script counts
    // the game's own time, which a loaded machine stretches, so the wait is long.
    const ended = t.page.waitForEvent('console', { predicate: (m) => m.text().includes('web: the game ended'),
                                                   timeout: end * 4000 + 120_000 });
    await t.page.evaluate((s) => window.moonpetal.runScript(s), script);
    await ended;
    const events = await t.page.evaluate(() => window.moonpetal.trace());

    const entered = events.filter((e) => e.ev === 'scene').map((e) => e.name);
    let at = 0;
    for (const name of expect.scenes || []) {
      const i = entered.indexOf(name, at);
      assert.ok(i >= 0, `scene ${name} not entered in order (entered: ${entered})`);
      at = i + 1;
    }
    const played = new Set(events.filter((e) => e.ev === 'effect').map((e) => e.file));
    for (const sound of expect.effects || []) assert.ok(played.has(sound), `sound ${sound} never played`);
    const count = (what) => events.filter((e) => (e.ev === 'effect' && e.file === what) || (e.ev === 'file' && e.name === what)
                                               || (e.ev === 'host' && e.call === what)).length;
    for (const what of expect.once || []) assert.equal(count(what), 1, `${what} did not happen exactly once`);
    const rule = expect.none_after;
    if (rule) {
      const start = events.findIndex((e) => e.ev === 'effect' && e.file === rule.sound);
      if (start >= 0) assert.deepEqual(events.slice(start + 1).filter((e) => rule.kinds.includes(e.ev)), []);
    }
    for (const shot of expect.screenshots || []) {
      const size = await t.page.evaluate((p) => { try { return window.moonpetal.readFile('/' + p).length; } catch { return 0; } }, shot);
      assert.ok(size > 0, `screenshot ${shot} not written`);
    }
    // A share hands the picture to the browser (a download here: headless chromium shares no files).
    const shares = (expect.once || []).includes('Open_Share_Sheet') ? 1 : null;
    if (shares) assert.equal((await t.page.evaluate(() => window.moonpetal.shared())).length, shares);
    assert.deepEqual(t.errors, []);
  };
  test(`playthrough ${file} in the page`, { skip }, async () => {
    const t = await open('?seed=1&mute&no-share-gate');
    await playAndCheck(t);
    await t.ctx.close();
  });
  if (file === 'whole-game.txt') {
    test('after one visit to the title the whole game plays offline', { skip }, async () => {
      const ctx = await env.browser.newContext({ viewport: { width: W, height: H }, hasTouch: true });
      const t = await open('?seed=1&mute&no-share-gate', ctx);
      await t.page.waitForFunction(() => window.moonpetal.offlineReady(), null, { timeout: 120_000 });
      await ctx.setOffline(true);
      t.requests.length = 0;
      await t.page.reload();
      await t.page.waitForFunction(() => window.moonpetal.frames() > 2, null, { timeout: 30_000 });
      await playAndCheck(t);
      assert.ok(t.requests.some((u) => u.endsWith('packs/play.bin')), 'the phases were not asked for offline');
      await ctx.close();
    });
  }
}
