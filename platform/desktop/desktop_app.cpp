#include "platform/desktop/desktop_app.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/app_delegate.h"
#include "app/host.h"
#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/store/settings_store.h"
#include "engine/text/text_engine.h"
#include "platform/desktop/desktop_events.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/folders.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/letterbox.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/picture_share.h"
#include "platform/desktop/stats_overlay.h"
#include "platform/desktop/ttf_text.h"
#include "platform/gl/gl_renderer.h"
#include "platform/headless/headless_loop.h"
#include "platform/headless/monkey.h"
#include "platform/headless/script_player.h"
#include "platform/headless/session_recorder.h"
#include "platform/headless/stop_signals.h"
#include "platform/headless/trace_hooks.h"
#include "platform/headless/trace_writer.h"
#include "screens/share_gate.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_loop.h"
#include "platform/web/web_page.h"
#endif

namespace plat {
namespace {

// The longest a window's frame behind a still screen gives the renderer's warm-up.
constexpr double kStillScreenWarmUpMs = 250;

const char* env(const char* n) { return std::getenv(n); }

// The design area at one scale, centred; the margins are the scene's surround.
void fitViewport(const GameWindow& window) {
    int w, h;
    window.drawableSize(w, h);
    auto& d = eng::Director::get();
    d.setWindow(w, h);
    d.setViewport(letterbox(w, h, d.designSize()));
}

// The whole window as the player sees it, margins and all; or with designOnly
// the design area alone (the frame a window of the design's shape would show).
bool screenshot(GlRenderer& gl, const GameWindow& window, const std::string& path, bool designOnly) {
    eng::Image img;
    int x = 0, y = 0;
    window.drawableSize(img.width, img.height);
    if (designOnly) {
        eng::Rect v = eng::Director::get().viewport();
        x = int(std::lround(v.origin.x));
        y = int(std::lround(v.origin.y));
        img.width = int(std::lround(v.size.width));
        img.height = int(std::lround(v.size.height));
    }
    std::vector<uint8_t> png;
    if (!gl.readWindow(x, y, img.width, img.height, img.rgba) || !eng::encodePng(img, png)) {
        eng::logLine("screenshot: cannot read the frame for %s", path.c_str());
        return false;
    }
    // Opened without blocking: a pipe at the name must not hold the game.
    std::FILE* out = openOutput(path, "screenshot");
    if (!out) return false;
    bool failed = false;
    const bool whole = std::fwrite(png.data(), 1, png.size(), out) == png.size();
    return closeOutput(out, failed, path, "screenshot") && whole;
}

// Headless runs on the dummy driver have no device to play to: opening and
// closing the mixer there only costs start-up and exit time (and decoding).
bool wantsMixer(const Options& o) {
    if (o.mute) return false;
    if (!o.headless) return true;
    const char* driver = env("SDL_AUDIODRIVER");
    return driver && *driver && std::string(driver) != "dummy";
}

std::unique_ptr<eng::AudioEngine> makeAudio(const Options& o) {
    if (wantsMixer(o))
        if (auto mixer = MixerAudio::open()) return mixer;
    return std::make_unique<eng::SilentAudio>();
}

// $MPG_FONTS_DIR: folders of fonts laid out as the system's, separated by ':'
// and searched in order (the browser build's own); else the system's fonts.
std::vector<std::string> fontRoots(const char* list) {
    std::vector<std::string> roots;
    for (std::string rest = list ? list : ""; !rest.empty();) {
        size_t colon = rest.find(':');
        if (colon) roots.push_back(rest.substr(0, colon));
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    if (roots.empty()) roots.push_back("/usr/share/fonts");
    return roots;
}

// A seed for a session nobody asked to repeat: the clock's finest count.
uint64_t clockSeed() {
    auto ns = std::chrono::steady_clock::now().time_since_epoch().count() ^
              std::chrono::system_clock::now().time_since_epoch().count();
    return uint64_t(ns) % 1000000000000ull;  // twelve digits are easy to copy into --seed
}

// The windowed loop: real time, the director's frame interval, events pumped
// even while the game is in the background. One call of `frame` is one turn;
// false ends the loop. In the browser the page's loop runs instead.
void runWindowed(GameWindow& window, GlRenderer& gl, TouchInput& input, ScriptPlayer& player, double& clock,
                 SessionRecorder* recorder, bool kiosk, bool designShots) {
#ifdef __EMSCRIPTEN__
    (void)recorder;
    (void)kiosk;
    runInPage({window, gl, input, player, clock, [&window] { fitViewport(window); },
               [&gl, &window, designShots](const std::string& p) { return screenshot(gl, window, p, designShots); }});
#else
    DesktopEvents events(input, window, kiosk);
    StatsOverlay stats;
    auto& d = eng::Director::get();
    // A still screen is not drawn again; scripted runs (which take screenshots of
    // the back buffer) draw every frame.
    d.setSkipUnchangedFrames(player.finished());
    const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    auto seconds = [&] { return double(SDL_GetPerformanceCounter() - start) / double(freq); };
    bool background = false;
    double last = 0, lastDrawn = 0;
    // A script counts the game's own time, the sum of its frames' steps, as in the
    // page: a slow machine or a held splash stretches a scripted run instead of
    // letting the script run ahead of the game. Traces keep the real clock.
    double played = 0;
    // $MPG_FRAME_LOG: a line for each drawn frame, for a benchmark to find the long
    // ones: the session's time, the main thread's milliseconds for the frame's
    // work, for what the script did after it (screenshots, dumps) and for the swap.
    std::FILE* frameLog = nullptr;
    if (const char* path = env("MPG_FRAME_LOG"); path && *path) {
        frameLog = openOutput(path, "frame log");
        if (frameLog) std::fputs("# time work_ms script_ms swap_ms\n", frameLog);
    }
    auto frame = [&]() -> bool {
        EventRequests req;
        for (SDL_Event e; SDL_PollEvent(&e);) events.handle(e, req);
        events.tick(SDL_GetTicks(), req);
        if (req.quit || stopSignal()) return false;
        if (req.toggleFullscreen) window.toggleFullscreen();
        if (req.reclaimScreen) window.reclaimScreen();
        if (req.toggleStats) stats.toggle();
        if (req.foreground && *req.foreground == background) {
            background = !*req.foreground;
            if (background) app::AppDelegate::shared().applicationDidEnterBackground();
            else app::AppDelegate::shared().applicationWillEnterForeground();
        }

        double now = seconds();
        clock = now;
        player.beforeFrame(played);
        if (!d.isAnimating()) {
            last = now;
            SDL_WaitEventTimeout(nullptr, 50);
            return !(player.quitRequested() || stopSignal());
        }
        fitViewport(window);
        float dt = float(std::clamp(now - last, 0.0, 1.0 / 15));
        last = now;
        d.mainLoop(dt);
        double workMs = (seconds() - now) * 1000.0;
        const double scriptStart = seconds();
        player.afterFrame(played, [&](const std::string& p) { return screenshot(gl, window, p, designShots); });
        played += dt;
        stats.frame(dt, workMs, gl.drawCalls() - stats.ownDrawCalls());
        const double swapStart = seconds();
        if (d.lastFrameDrawn()) window.swap();
        if (frameLog && d.lastFrameDrawn())
            std::fprintf(frameLog, "%.4f %.2f %.2f %.2f\n", now, workMs, (swapStart - scriptStart) * 1000.0,
                         (seconds() - swapStart) * 1000.0);
        lastDrawn = now;
        if (player.quitRequested()) return false;
        // The renderer's warm-up takes the time the frame would wait out. Behind a
        // still screen (the splash) it takes as long as it needs, a quarter of a
        // second at a time: nothing on show stutters, the game's clock steps at
        // most 1/15 s a frame, so the splash stays up until the warm-up is done
        // and the title's first frames carry none of it.
        double rest = d.animationInterval() - (seconds() - now);
        const eng::Scene* showing = d.runningScene();
        if (!gl.warmedUp()) {
            if (showing && showing->isStill()) gl.warmUpFor(kStillScreenWarmUpMs);
            else if (rest > 0.004) gl.warmUpFor((rest - 0.002) * 1000.0);
        }
        // Without vsync (or on a faster display) wait out the rest of the frame.
        rest = d.animationInterval() - (seconds() - now);
        if (rest > 0.002) SDL_Delay(Uint32(rest * 1000.0 - 1.0));
        return true;
    };
    while (frame()) {
    }
    if (frameLog) {
        bool failed = false;
        closeOutput(frameLog, failed, env("MPG_FRAME_LOG"), "frame log");
    }
    if (recorder) recorder->finish(lastDrawn);
#endif
}

// What a --monkey run prints: how far it got and where it went.
void reportMonkey(const Monkey& m, uint64_t seed) {
    const MonkeyReport& r = m.report();
    std::printf("monkey: seed %llu, %ld events in %ld frames (%.0f simulated seconds)\n",
                static_cast<unsigned long long>(seed), r.events, r.frames, double(r.frames) / 60.0);
    for (auto& [scene, n] : r.eventsPerScene) {
        auto most = m.invariants().mostNodes().find(scene);
        std::printf("monkey:   %-22s %7ld events, at most %zu nodes\n", scene.c_str(), n,
                    most == m.invariants().mostNodes().end() ? size_t(0) : most->second);
    }
    std::printf("monkey:   %-22s %7ld events (over the screens above)\n", "LanguageSelection", r.eventsInPicker);
    std::string jumps;
    for (auto& [scene, n] : r.jumps) jumps += " " + scene + " x" + std::to_string(n);
    std::printf("monkey: jumps:%s\n", jumps.empty() ? " none" : jumps.c_str());
    if (!r.missingScreens.empty()) {
        std::string missing;
        for (int k : r.missingScreens) missing += " " + std::to_string(k);
        std::printf("monkey: screens not in this build:%s\n", missing.c_str());
    }
    std::fflush(stdout);
}

// Where the renderer keeps its linked program for the next launch: in the
// game's data folder once it exists and is ours alone (as Mesa's own cache),
// never for headless runs or the monkey, which write nothing their runs do not ask for.
std::string programFile(const Options& o) {
    if (o.headless || o.monkey > 0) return {};
    const std::string data = resolveDataDir(o.dataDir, env);
    if (data.empty() || dataDirProblem(data)) return {};
    return data + "/cache/gl-program";
}

// One session of the game: files, settings, the seed, host, audio and text,
// launch, then the frames (windowed, headless on a script, or the monkey).
// Without a renderer (a monkey that draws nothing) frames go to the director's
// null renderer.
int playSession(const Options& o, std::vector<ScriptCommand> script, const std::string& assets, GlRenderer* glp,
                GameWindow* windowp) {
    int code = 0;
    auto& d = eng::Director::get();
    d.setRenderer(glp);
    if (windowp) {
        int pw, ph;
        windowp->drawableSize(pw, ph);
        eng::logLine("window: %dx%d%s", pw, ph,
                     o.headless ? " (offscreen)" : windowp->isFullscreen() ? " full screen" : "");
    } else {
        d.setWindow(768, 1024);
        eng::logLine("window: none (nothing is drawn)");
    }

    // A monkey plays in a folder of its own unless told where, and leaves nothing behind.
    std::string scratch;
    if (o.monkey > 0 && o.dataDir.empty()) {
        std::string templ = (std::filesystem::temp_directory_path() / "moonpetal-monkey-XXXXXX").string();
        if (mkdtemp(templ.data())) scratch = templ;
    }
    DataFolder folder;
    folder.open(scratch.empty() ? resolveDataDir(o.dataDir, env) : scratch);
    const std::string data = folder.path();
    auto& files = eng::FileFinder::shared();
    files.setAssetsDir(assets);
    files.setWritableDir(data);
    // Only the holder of the folder's lock tidies it: another game's writes may be in flight.
    if (folder.saves()) eng::FileFinder::removeStaleTemporaries(data);
    const std::string pictures = sharedPicturesFolder(resolvePicturesDir(o.picturesDir, o.headless, folder.keptIn()), env);
    if (!pictures.empty()) eng::FileFinder::removeStaleTemporaries(pictures);
    eng::logLine("files: assets from %s, writable folder %s", assets.c_str(), data.c_str());
    eng::SettingsStore::shared().open(folder.settingsFrom());
    if (!folder.saves()) eng::SettingsStore::shared().keepUnsaved(folder.whyUnsaved());
    // The log line is what --seed needs to play a session again.
    const uint64_t seed = sessionSeed(o, clockSeed());
    eng::Random::shared().seed(seed);
    eng::logLine("random: seed %llu", static_cast<unsigned long long>(seed));

    double clock = 0;
    TraceWriter trace;
    trace.setClock([&clock] { return clock; });
    TraceObserver observer(trace);
    auto audio = makeAudio(o);
    auto host = std::make_unique<DesktopHost>(o.lang, pictures);
    if (o.headless) {
        // Named after the simulated time, so a script names its pictures the same on every run.
        host->setPictureStamp([&clock] { return pictureStamp(std::time_t(clock), false); });
    }
    std::string lastKept;
    host->setOnPictureKept([&trace, &lastKept](const std::string& path) {
        trace.event("picture", Json{{"path", path}});
        lastKept = path;
    });
    host->setOnShareSheet([&lastKept] {
#ifdef __EMSCRIPTEN__
        // The system's share sheet, or a download.
        if (!lastKept.empty()) WebPage::offerPicture(lastKept);
#endif
        (void)lastKept;
    });
    share_gate::setSwitchedOffForRun(o.noShareGate);
    // On simulated time a shared picture is answered on the frame after it is
    // taken, however long the worker takes; a window never waits for it.
    eng::PendingFile::setWaitWhenPolled(o.headless);
    if (!o.trace.empty() && trace.open(o.trace)) {
        installTracing(trace, observer, std::move(audio), std::move(host));
    } else {
        eng::AudioEngine::install(std::move(audio));
        app::installHost(std::move(host));
    }
    eng::TextEngine::install(TtfText::create(FontCatalog(fontRoots(env("MPG_FONTS_DIR")))));

    SessionRecorder recorder;
    TouchInput input;
    input.setClock([&clock] { return clock; });
    if (!o.record.empty() && recorder.open(o.record)) input.setRecorder(&recorder);
    ScriptPlayer player(std::move(script), input);

    if (windowp) fitViewport(*windowp);
    app::AppDelegate::shared().applicationDidFinishLaunching();
    if (windowp) fitViewport(*windowp);

    SessionRecorder* rec = recorder.isOpen() ? &recorder : nullptr;
    if (o.monkey > 0) {
        long k = 0;
        Monkey monkey(seed, [&] {
            clock = double(k++) / 60.0;
            d.mainLoop(float(1.0 / 60));
            if (windowp) {
                windowp->swap();
                glp->finishFrame();
            }
        });
        monkey.setStop([] { return stopSignal() != 0; });
        auto failure = monkey.run(o.monkey);
        reportMonkey(monkey, seed);
        if (failure) {
            std::fprintf(stderr, "monkey: seed %llu, event %ld (%s): %s\n", static_cast<unsigned long long>(seed),
                         failure->event, failure->lastEvent.c_str(), failure->invariant.c_str());
            eng::logLine("monkey: broken at event %ld: %s", failure->event, failure->invariant.c_str());
            if (!o.monkeyShot.empty() && glp && windowp && screenshot(*glp, *windowp, o.monkeyShot, o.designShots))
                std::fprintf(stderr, "monkey: the failing event's frame is in %s\n", o.monkeyShot.c_str());
            code = 3;
        }
    } else if (o.headless) {
        runHeadless({player, clock, rec,
                     [&] {
                         windowp->swap();
                         glp->finishFrame();
                     },
                     [&](const std::string& p) { return screenshot(*glp, *windowp, p, o.designShots); },
                     [] { return stopSignal() != 0; }});
    } else {
        runWindowed(*windowp, *glp, input, player, clock, rec, o.kiosk, o.designShots);
    }
    if (int sig = stopSignal()) {
        eng::logLine("stopped by %s after the frame at %.3f s", stopSignalName(sig), clock);
        trace.event("stop", Json{{"signal", stopSignalName(sig)}});
        code = 128 + sig;
    }

    // Nothing after the last frame belongs in the trace. A trace or recording
    // that lost anything fails the run: automation must not read half as whole.
    bool traceLost = !trace.close() && !o.trace.empty();
    bool recordLost = !o.record.empty() && (recorder.failed() || (recorder.isOpen() && !recorder.finish(clock)));
    if ((traceLost || recordLost) && code == 0) {
        std::fprintf(stderr, "moonpetal-glow: the %s could not be written whole (see the log above)\n",
                     traceLost ? "trace" : "recording");
        code = 4;
    }
    uninstallTracing();
    d.setOverlay(nullptr);
    d.reset();
    eng::TextureCache::shared().clear();
    eng::TextEngine::install(nullptr);
    eng::AudioEngine::install(nullptr);
    app::installHost(nullptr);
    d.setRenderer(nullptr);
    std::error_code ec;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
    return code;
}


}  // namespace

int runDesktop(const Options& o, std::vector<ScriptCommand> script, const std::string& exePath,
               const std::string& builtInAssets) {
    // Without its pictures the game would open on a black screen that never
    // changes; a single missing file is only logged where it is asked for.
    const std::string assets = resolveAssetsDir(o.assetsDir, builtInAssets, exePath, env);
    if (auto why = assetsDirProblem(assets)) {
        std::fprintf(stderr, "moonpetal-glow: the assets folder %s %s; name the game's assets folder with --assets DIR\n",
                     assets.c_str(), why->c_str());
        return 2;
    }
    // SDL would turn SIGINT and SIGTERM into a quit event that a headless run
    // never reads (and a kiosk ignores); our handlers end both kinds of run.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (o.kiosk) {
        // The window keeps the keyboard (see GameWindow): Alt+Tab must not
        // minimise it, and losing focus must not hide it.
        SDL_SetHint(SDL_HINT_ALLOW_ALT_TAB_WHILE_GRABBED, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    }
    catchStopSignals();
    if (!o.dataDir.empty()) makePrivateFolder(o.dataDir);
    for (const auto& [name, value] : libraryEnvironment(o.dataDir, env)) setenv(name.c_str(), value.c_str(), 1);
    // Pictures come and go by the megabyte: with a fixed threshold each one gets
    // pages of its own that go back to the system when it is freed, instead of
    // heap that glibc's sliding threshold would keep for good.
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Mesa would keep compiled shaders in the user's cache folder; a headless
        // run writes nothing outside the folders it is given.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    }
    // A monkey that is not asked for pictures draws nothing: no window, no GL.
    if (o.monkey > 0 && o.monkeyShot.empty()) {
        int code = playSession(o, std::move(script), assets, nullptr, nullptr);
        releaseStopSignals();
        return code;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (o.headless)
            std::fprintf(stderr, "moonpetal-glow: cannot start the offscreen video driver (%s)\n", SDL_GetError());
        else
            std::fprintf(stderr,
                         "moonpetal-glow: no display to open a window on (%s); use --headless to run without one\n",
                         SDL_GetError());
        releaseStopSignals();
        return 1;
    }
    // With no display SDL quietly falls back to a driver without a screen; a
    // window nobody can see is no use unless that driver was asked for.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!o.headless && !env("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
        std::fprintf(stderr, "moonpetal-glow: no display to open a window on; use --headless to run without one\n");
        SDL_Quit();
        releaseStopSignals();
        return 1;
    }
    int code = 0;
    {
        GameWindow window;
        std::string why;
        GlRenderer gl;
        gl.setProgramFile(programFile(o));
        if (!window.open({o.headless, o.width, o.height, o.fullscreen || o.kiosk, o.kiosk}, why)) {
            std::fprintf(stderr, "moonpetal-glow: cannot open the %s: %s\n", o.headless ? "offscreen surface" : "window",
                         why.c_str());
            code = 1;
        } else if (!gl.init(SDL_GL_GetProcAddress, window.desktopGL())) {
            std::fprintf(stderr, "moonpetal-glow: the GL renderer cannot start on this display\n");
            code = 1;
        } else {
            code = playSession(o, std::move(script), assets, &gl, &window);
        }
    }
    SDL_Quit();
    releaseStopSignals();
    return code;
}

}  // namespace plat
