// The page around the game: sizes the canvas to the window (and picks how many
// pixels it draws), hands every pointer sample to the game, wakes the sound on
// the first touch, stops and resumes the game with the page's visibility,
// fetches the module and the game's packs with progress, keeps the settings in
// local storage, hands shared pictures to the system, keeps the game for
// offline play (sw.js), and offers window.moonpetal for automation.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const splash = document.getElementById('splash');
  const wait = document.getElementById('wait');
  const settingsKey = 'moonpetal-glow/settings.json';
  const tracePath = '/tmp/trace.jsonl';
  const query = new URLSearchParams(location.search);

  // No scrolling, zooming, selecting or menus under a child's fingers.
  for (const ev of ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart'])
    document.addEventListener(ev, (e) => e.preventDefault(), { passive: false });

  // --- no WebGL: a picture and a line for the grown-up, not a splash for ever --
  function cannotDraw(why) {
    console.warn(`web: the game cannot be drawn here (${why})`);
    canvas.style.display = 'none';
    splash.style.display = 'none';
    wait.classList.remove('on');
    const note = document.getElementById('nogame');
    note.querySelector('img').src = 'icons/icon-512.png';  // fetched only for this
    note.classList.add('on');
  }
  const probe = document.createElement('canvas');
  let webgl = null;
  try { webgl = probe.getContext('webgl') || probe.getContext('experimental-webgl'); } catch (e) { webgl = null; }
  if (!webgl) {
    cannotDraw('no WebGL');
    return;
  }
  webgl.getExtension('WEBGL_lose_context')?.loseContext();

  // --- pixels: the canvas covers the window; the buffer is its CSS size times
  // a ratio of at most 2, lowered while frames run long and raised when quick.
  const pixels = { cap: 1, ratio: 1, last: 0, gaps: [], lowered: {}, changes: [] };
  function capRatio() {
    pixels.cap = Math.max(1, Math.min(2, window.devicePixelRatio || 1));
    pixels.ratio = Math.min(pixels.ratio, pixels.cap);
  }
  capRatio();
  pixels.ratio = pixels.cap;
  window.addEventListener('resize', capRatio);
  function canvasSize() {
    const r = canvas.getBoundingClientRect();
    const w = Math.max(1, Math.min(8192, Math.round(r.width * pixels.ratio)));
    const h = Math.max(1, Math.min(8192, Math.round(r.height * pixels.ratio)));
    return w * 65536 + h;
  }
  // Frame to frame while the game draws, looked at every 30 frames or half a
  // second: frames over 22 ms lower the ratio (by as much as the pixels they
  // cost over a 60 Hz frame), frames under 17.5 ms raise it a step, unless
  // that ratio ran long within the last ten seconds.
  function frameTimed(now) {
    const gap = now - pixels.last;
    pixels.last = now;
    if (gap <= 0 || gap > 1000) {  // a still screen or a pause, not a slow frame
      pixels.gaps.length = 0;
      return;
    }
    if (!pixels.gaps.length) pixels.since = now - gap;
    pixels.gaps.push(gap);
    if (pixels.gaps.length < 30 && !(pixels.gaps.length >= 4 && now - pixels.since > 500)) return;
    const s = pixels.gaps.slice().sort((a, b) => a - b);
    const typical = s[s.length >> 1];
    pixels.gaps.length = 0;
    const step = 0.125, steps = (r) => Math.round(r / step) * step;
    let next = pixels.ratio;
    if (typical > 22 && pixels.ratio > 1) {
      pixels.lowered[pixels.ratio] = now;
      next = Math.max(1, Math.min(pixels.ratio - 2 * step, steps(pixels.ratio * Math.sqrt(17 / typical))));
    } else if (typical < 17.5 && pixels.ratio < pixels.cap) {
      const up = Math.min(pixels.cap, pixels.ratio + 2 * step);
      if (now - (pixels.lowered[up] ?? -1e9) < 10000) return;
      next = up;
    }
    if (next === pixels.ratio) return;
    pixels.ratio = next;
    pixels.changes.push([now / 1000, next]);
  }

  // --- sound: the browser lets audio start in a tap's end, a click or a key,
  // not in a touch's start; every one of them tries until the sound runs.
  const audio = { hidden: false, analyser: null };
  const context = () => window.Module?.SDL2?.audioContext;
  function wakeAudio() {
    const ctx = context();
    if (!ctx || audio.hidden || ctx.state === 'running') return;
    ctx.resume().catch((e) => console.warn(`web: sound: ${e.message}`));
  }
  for (const ev of ['touchend', 'pointerup', 'click', 'keydown'])
    window.addEventListener(ev, wakeAudio, { capture: true });

  // --- touch: every sample the browser merged into one move goes to the game
  // as its own move, in order, so a stroke counts as it does on the desktop.
  const down = new Set();
  // The module's functions answer once its runtime is up (before, they throw).
  let runtimeReady = false;
  function feed(kind, e) {
    if (!runtimeReady) return;
    const r = canvas.getBoundingClientRect();
    Module._mpg_pointer(kind, e.pointerId, (e.clientX - r.left) / r.width, (e.clientY - r.top) / r.height);
  }
  canvas.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    down.add(e.pointerId);
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* already gone */ }
    feed(0, e);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!down.has(e.pointerId)) return;
    const samples = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
    for (const s of samples.length ? samples : [e]) feed(1, s);
  });
  for (const ev of ['pointerup', 'pointercancel'])
    canvas.addEventListener(ev, (e) => {
      if (!down.delete(e.pointerId)) return;
      feed(2, e);
    });
  // The pointer events above are the game's touches: the touch and mouse
  // events behind them stop at the window before SDL's own handlers see them.
  for (const ev of ['touchstart', 'touchmove', 'touchend', 'touchcancel', 'mousedown', 'mousemove', 'mouseup'])
    window.addEventListener(ev, (e) => e.stopPropagation(), { capture: true });

  // --- hidden and shown: nothing drawn or heard while hidden; back where it was.
  function visible(shown) {
    audio.hidden = !shown;
    const ctx = context();
    if (ctx) {
      if (shown && ctx.state === 'suspended') ctx.resume().catch(() => {});
      if (!shown && ctx.state === 'running') ctx.suspend().catch(() => {});
    }
    if (runtimeReady) Module._mpg_visible(shown ? 1 : 0);
  }
  document.addEventListener('visibilitychange', () => visible(!document.hidden));
  window.addEventListener('pagehide', () => visible(false));
  window.addEventListener('pageshow', (e) => { if (e.persisted || !document.hidden) visible(!document.hidden); });

  // --- the module and the packs ----------------------------------------------
  const manifest = fetch('packs.json').then((r) => r.json());
  const packs = {};  // name -> { state: queued|fetching|fetched|ready, loaded, total, data }
  const queue = [];  // packs fetched ahead, one at a time, in the order asked
  const module = { loaded: 0, total: 0 };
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

  // The whole of `url` into `into` (a byte count known ahead), trying again
  // while a phone's connection comes and goes, a little later each time.
  async function fetchAll(url, bytes, progress) {
    for (let attempt = 1; ; ++attempt) {
      try {
        const r = await fetch(url);
        if (!r.ok) throw new Error(`${url}: ${r.status}`);
        const buf = new Uint8Array(bytes);
        const reader = r.body.getReader();
        let at = 0;
        progress.loaded = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          if (at + value.length > buf.length) throw new Error(`${url}: longer than ${bytes} bytes`);
          buf.set(value, at);
          at += value.length;
          progress.loaded = at;
        }
        if (at !== bytes) throw new Error(`${url}: ${at} of ${bytes} bytes`);
        return buf.buffer;
      } catch (e) {
        console.warn(`web: ${e.message}; trying again`);
        await new Promise((res) => setTimeout(res, Math.min(8000, 500 * attempt)));
      }
    }
  }

  function startPack(name) {
    const p = packs[name];
    p.state = 'fetching';
    manifest.then(async (m) => {
      const entry = m.packs[name];
      if (!entry) {
        console.warn(`web: no pack named ${name}`);
        p.state = 'ready';
        pump();
        return;
      }
      p.files = entry.files;
      p.total = entry.bytes;
      p.data = await fetchAll(entry.url, entry.bytes, p);
      p.state = 'fetched';
      install(name);
      pump();
    });
  }
  function pump() {
    if (Object.values(packs).some((p) => p.state === 'fetching')) return;
    const next = queue.shift();
    if (next) startPack(next);
    else if (Object.values(packs).every((p) => p.state === 'ready')) keepOffline();
  }
  function fetchPack(name, needed) {
    if (!packs[name]) {
      packs[name] = { state: 'queued', loaded: 0, total: 0 };
      if (!needed) {
        queue.push(name);
        pump();
        return;
      }
    }
    if (needed && packs[name].state === 'queued') {
      queue.splice(queue.indexOf(name), 1);
      startPack(name);
    }
  }

  // Progress from the first second: the module and the title's pack.
  function showProgress() {
    if (page.frames > 0) return;
    let loaded = module.loaded, total = module.total;
    for (const p of Object.values(packs)) if (p.needed) { loaded += p.loaded; total += p.total; }
    wait.classList.add('on');
    wait.firstElementChild.style.width = (total ? (100 * loaded) / total : 0) + '%';
    setTimeout(showProgress, 200);
  }

  // The splash picture shows while the module comes, and the game draws it again
  // from the same bytes; the canvas covers it from the first frame on. It has the
  // connection to itself: the module and the first pack start once it is in.
  const splashBytes = fetch('splash.png').then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null);
  let wasm = null;
  splashBytes.then((b) => {
    if (b) splash.src = URL.createObjectURL(new Blob([b], { type: 'image/png' }));
    fetchPack('first', true);
    packs.first.needed = true;
    wasm = manifest.then((m) => {
      module.total = m.module.bytes;
      return fetchAll(m.module.url, m.module.bytes, module);
    });
    const script = document.createElement('script');
    script.src = 'moonpetal-glow.js';
    document.body.appendChild(script);
  });
  setTimeout(showProgress, 0);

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

  // Options from the address: ?seed=N&lang=CODE&mute&no-share-gate&record (touches kept in /tmp/record.txt)
  const args = ['--data-dir', '/data', '--assets', '/assets', '--pictures-dir', '/tmp/pictures', '--trace', tracePath];
  for (const key of ['seed', 'lang']) if (query.get(key)) args.push('--' + key, query.get(key));
  if (query.has('mute')) args.push('--mute');
  // For automation only: a share then skips the grown-up's gate.
  if (query.has('no-share-gate')) args.push('--no-share-gate');
  if (query.has('record')) args.push('--record', '/tmp/record.txt');

  window.Module = {
    canvas,
    arguments: args,
    print: (t) => console.log(t),
    printErr: (t) => {
      console.warn(t);
      // A WebGL the probe saw but the game cannot use: the line, not a still splash.
      if (page.frames === 0 && /^moonpetal-glow: cannot open the window|GL renderer cannot start/.test(t)) cannotDraw(t);
    },
    // The page fetched the module itself, with progress.
    instantiateWasm(imports, done) {
      wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((r) => done(r.instance, r.module))
        .catch((e) => cannotDraw(`the module does not start: ${e.message}`));
      return {};
    },
    onRuntimeInitialized() {
      runtimeReady = true;
    },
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
    // The game's side of the page (platform/web/web_page.cpp, web_loop.cpp).
    mpgPage: {
      pack(name, needed) {
        fetchPack(name, needed);
        if (needed) packs[name].needed = true;
        return packs[name].state === 'ready';
      },
      waiting(on) {
        if (page.frames === 0) return;  // the start's own progress shows until the first frame
        wait.classList.toggle('on', on);
        if (!on) return;
        let loaded = 0, total = 0;
        for (const p of Object.values(packs))
          if (p.state !== 'ready' && p.needed) { loaded += p.loaded; total += p.total || 1; }
        wait.firstElementChild.style.width = (total ? (100 * loaded) / total : 0) + '%';
      },
      frame(frames, clock, workMs) {
        if (page.frames === 0) wait.classList.remove('on');
        page.frames = frames;
        page.work.push([clock, workMs]);
        if (page.work.length > 4000) page.work.splice(0, 2000);
        frameTimed(performance.now());
      },
      canvasSize,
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

  // --- offline: the service worker keeps every file once all packs are in ----
  const offline = { ready: false };
  const worker = 'serviceWorker' in navigator && location.protocol !== 'file:'
    ? navigator.serviceWorker.register('sw.js').catch((e) => { console.warn(`web: no offline copy: ${e.message}`); return null; })
    : Promise.resolve(null);
  worker.then((reg) => {
    if (!reg) return;
    // A version that came while the last visit played takes over before this one starts.
    if (reg.waiting && navigator.serviceWorker.controller) {
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
      reg.waiting.postMessage('take-over');
    }
  });
  navigator.serviceWorker?.addEventListener('message', (e) => {
    if (e.data === 'kept') offline.ready = true;
  });
  function keepOffline() {
    worker.then(async (reg) => {
      if (!reg || offline.asked) return;
      offline.asked = true;
      const sw = reg.active || (await navigator.serviceWorker.ready).active;
      sw?.postMessage('keep-all');
    });
  }

  // The browser's back button is the game's back key; the page stays.
  history.pushState({ moonpetal: 1 }, '');
  window.addEventListener('popstate', () => {
    if (runtimeReady) Module._mpg_back();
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
    // Files the game wrote (screenshots and dumps of a script, shared pictures, /tmp/record.txt).
    readFile: (path) => Module.FS.readFile(path),
    // [seconds since launch, milliseconds of the game's work] for recent frames.
    workTimes: () => page.work.slice(),
    shared: () => page.shared.slice(),
    packs: () => Object.fromEntries(Object.entries(packs).map(([n, p]) => [n, p.state])),
    // The canvas's drawing buffer and the pixel ratio it was picked at, with its changes.
    pixels: () => ({ width: canvas.width, height: canvas.height, ratio: pixels.ratio, cap: pixels.cap,
                     changes: pixels.changes.slice() }),
    // The sound's state, and the loudest sample of what it plays now (0 to 1).
    sound: () => {
      const ctx = context();
      const node = window.Module?.SDL2?.audio?.scriptProcessorNode;
      if (!ctx || !node) return { state: ctx ? ctx.state : 'none', level: 0 };
      if (!audio.analyser) {
        audio.analyser = ctx.createAnalyser();
        audio.analyser.fftSize = 2048;
        node.connect(audio.analyser);
      }
      const data = new Float32Array(audio.analyser.fftSize);
      audio.analyser.getFloatTimeDomainData(data);
      return { state: ctx.state, level: data.reduce((m, v) => Math.max(m, Math.abs(v)), 0) };
    },
    offlineReady: () => offline.ready,
  };
})();
