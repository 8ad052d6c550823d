// Keeps the game for offline play: every file of one version of the site in a
// cache of that version. The page's own fetches are kept as they come; once
// the page has all its packs it asks for the rest ('keep-all'). A new version
// (make_site writes its files and their hash below) is fetched whole beside
// the old one and takes over when the page next starts, never mid-game.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const SHELL = ['./', 'index.html', 'moonpetal_page.js', 'packs.json', 'splash.png', 'manifest.webmanifest'];
const CACHE = 'moonpetal-glow-' + VERSION;

async function keep(names) {
  const cache = await caches.open(CACHE);
  for (const name of names) {
    if (await cache.match(name)) continue;
    // One at a time: a phone's connection is busy enough with the game.
    const r = await fetch(name, { cache: 'no-cache' });
    if (!r.ok) throw new Error(`${name}: ${r.status}`);
    await cache.put(name, r);
  }
}

self.addEventListener('install', (e) => {
  e.waitUntil((async () => {
    // An update comes whole, so that a version is never half kept; a first
    // visit keeps the page's shell and the rest as the page fetches it.
    const older = (await caches.keys()).some((k) => k.startsWith('moonpetal-glow-') && k !== CACHE);
    await keep(older ? ['./', ...FILES] : SHELL);
    if (!older) await self.skipWaiting();
  })());
});

self.addEventListener('activate', (e) => {
  e.waitUntil((async () => {
    for (const k of await caches.keys()) if (k.startsWith('moonpetal-glow-') && k !== CACHE) await caches.delete(k);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (e) => {
  if (e.data === 'take-over') self.skipWaiting();
  if (e.data === 'keep-all') {
    e.waitUntil(keep(FILES).then(() => e.source?.postMessage('kept'))
      .catch((err) => console.warn(`offline copy: ${err.message}`)));
  }
});

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== 'GET' || url.origin !== location.origin) return;
  e.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(e.request, { ignoreSearch: true });
    if (kept) return kept;
    const r = await fetch(e.request);
    // Kept only whole files of this version (no ranges, no errors).
    if (r.ok && r.status === 200 && FILES.some((f) => url.pathname.endsWith('/' + f))) cache.put(e.request, r.clone());
    return r;
  })());
});
