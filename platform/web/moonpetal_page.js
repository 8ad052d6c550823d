// The page around the game: keeps the canvas at 3:4 and as large as the window
// allows, fetches the game's packs, keeps the settings in local storage, hands
// shared pictures to the system, and offers window.moonpetal for automation.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const splash = document.getElementById('splash');
  const wait = document.getElementById('wait');
  const settingsKey = 'moonpetal-glow/settings.json';
  const tracePath = '/tmp/trace.jsonl';

  // The canvas's size in CSS pixels; the game draws at the device's pixels.
  function fit() {
    const w = window.innerWidth, h = window.innerHeight;
    const cw = Math.max(1, Math.floor(Math.min(w, (h * 3) / 4)));
    for (const e of [canvas, splash]) {
      e.style.width = cw + 'px';
      e.style.height = Math.floor((cw * 4) / 3) + 'px';
    }
  }
  fit();
  window.addEventListener('resize', fit);

  // No scrolling, zooming, selecting or menus under a child's fingers.
  for (const ev of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart'])
    document.addEventListener(ev, (e) => e.preventDefault(), { passive: false });

  // --- packs ---------------------------------------------------------------
  const manifest = fetch('packs.json').then((r) => r.json());
  const packs = {};  // name -> { state, loaded, total, data }
  let fsReady = false;

  function install(name) {
    const p = packs[name];
    if (!fsReady || p.state !== 'fetched') return;
    const FS = Module.FS;
    for (const [path, offset, size] of p.files) {
      const dir = path.substring(0, path.lastIndexOf('/'));
      FS.mkdirTree(dir);
      FS.writeFile(path, new Uint8Array(p.data, offset, size));
    }
    p.data = null;
    p.state = 'ready';
    if (p.onReady) p.onReady();
  }

  function fetchPack(name) {
    if (packs[name]) return;
    const p = (packs[name] = { state: 'fetching', loaded: 0, total: 0 });
    manifest.then(async (m) => {
      const entry = m.packs[name];
      if (!entry) {
        console.warn(`web: no pack named ${name}`);
        p.state = 'ready';
        return;
      }
      p.files = entry.files;
      p.total = entry.bytes;
      for (let attempt = 1; ; ++attempt) {
        try {
          const r = await fetch(entry.url);
          if (!r.ok) throw new Error(`${entry.url}: ${r.status}`);
          const reader = r.body.getReader();
          const buf = new Uint8Array(entry.bytes);
          p.loaded = 0;
          for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            buf.set(value, p.loaded);
            p.loaded += value.length;
          }
          p.data = buf.buffer;
          break;
        } catch (e) {
          // A phone's connection comes and goes: try again, a little later each time.
          console.warn(`web: pack ${name}: ${e.message}; trying again`);
          await new Promise((res) => setTimeout(res, Math.min(8000, 500 * attempt)));
        }
      }
      p.state = 'fetched';
      install(name);
    });
  }

  // The splash picture shows while the module comes, and the game draws it again
  // from the same bytes; the canvas covers it from the first frame on. It has the
  // connection to itself: the module and the first pack start once it is in.
  const splashBytes = fetch('splash.png').then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null);
  splashBytes.then((b) => {
    if (b) splash.src = URL.createObjectURL(new Blob([b], { type: 'image/png' }));
    fetchPack('first');
    const module = document.createElement('script');
    module.src = 'moonpetal-glow.js';
    document.body.appendChild(module);
  });

  // --- settings, pictures, counters -----------------------------------------
  const page = { frames: 0, work: [], shared: [] };

  function offerPicture(path) {
    const bytes = Module.FS.readFile(path);
    const name = path.substring(path.lastIndexOf('/') + 1);
    const file = new File([bytes], name, { type: 'image/png' });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      page.shared.push({ name, via: 'share' });
      navigator.share({ files: [file], title: 'Moonpetal Glow' }).catch((e) => console.warn(`web: share: ${e.message}`));
      return;
    }
    page.shared.push({ name, via: 'download' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(file);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 30000);
  }

  // Options from the address: ?seed=N&lang=CODE&mute&no-share-gate
  const args = ['--data-dir', '/data', '--assets', '/assets', '--pictures-dir', '/tmp/pictures', '--trace', tracePath];
  const query = new URLSearchParams(location.search);
  for (const key of ['seed', 'lang']) if (query.get(key)) args.push('--' + key, query.get(key));
  if (query.has('mute')) args.push('--mute');
  // For automation only: a share then skips the grown-up's gate.
  if (query.has('no-share-gate')) args.push('--no-share-gate');

  window.Module = {
    canvas,
    arguments: args,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    preRun: [
      () => {
        const FS = Module.FS;
        FS.mkdirTree('/data');
        FS.mkdirTree('/tmp/pictures');
        const kept = localStorage.getItem(settingsKey);
        if (kept !== null) FS.writeFile('/data/settings.json', kept);
        Module.ENV.MPG_FONTS_DIR = '/fonts:/fonts-names';
        fsReady = true;
        Module.addRunDependency('pack-first');
        packs.first.onReady = () => Module.removeRunDependency('pack-first');
        for (const name in packs) install(name);
        Module.addRunDependency('splash');
        Promise.all([splashBytes, manifest]).then(([b, m]) => {
          if (b && m.splash) {
            FS.mkdirTree(m.splash.substring(0, m.splash.lastIndexOf('/')));
            FS.writeFile(m.splash, new Uint8Array(b));
          }
          Module.removeRunDependency('splash');
        });
      },
    ],
    // The game's side of the page (platform/web/web_page.cpp).
    mpgPage: {
      pack(name, needed) {
        fetchPack(name);
        return packs[name].state === 'ready';
      },
      waiting(on) {
        wait.classList.toggle('on', on);
        if (!on) return;
        let loaded = 0, total = 0;
        for (const p of Object.values(packs))
          if (p.state !== 'ready') { loaded += p.loaded; total += p.total || 1; }
        wait.firstElementChild.style.width = (total ? (100 * loaded) / total : 0) + '%';
      },
      frame(frames, clock, workMs) {
        page.frames = frames;
        page.work.push([clock, workMs]);
        if (page.work.length > 4000) page.work.splice(0, 2000);
      },
      keepSettings(path) {
        try {
          localStorage.setItem(settingsKey, Module.FS.readFile(path, { encoding: 'utf8' }));
        } catch (e) {
          console.warn(`web: settings not kept: ${e.message}`);
        }
      },
      offerPicture,
    },
  };

  // The browser's back button is the game's back key; the page stays.
  history.pushState({ moonpetal: 1 }, '');
  window.addEventListener('popstate', () => {
    if (Module._mpg_back) Module._mpg_back();
    history.pushState({ moonpetal: 1 }, '');
  });

  // The automation interface; times and coordinates as the desktop's --script.
  window.moonpetal = {
    frames: () => page.frames,
    trace: () => {
      let text = '';
      try { text = Module.FS.readFile(tracePath, { encoding: 'utf8' }); } catch (e) { return []; }
      return text.split('\n').filter((l) => l).map((l) => JSON.parse(l));
    },
    dump: () => JSON.parse(Module.UTF8ToString(Module._mpg_dump())),
    runScript: (text) => {
      const error = Module.ccall('mpg_run_script', 'string', ['string'], [String(text)]);
      if (error) throw new Error(error);
    },
    // Files the game wrote (screenshots and dumps of a script, shared pictures).
    readFile: (path) => Module.FS.readFile(path),
    // [seconds since launch, milliseconds of the game's work] for recent frames.
    workTimes: () => page.work.slice(),
    shared: () => page.shared.slice(),
    packs: () => Object.fromEntries(Object.entries(packs).map(([n, p]) => [n, p.state])),
  };
})();
