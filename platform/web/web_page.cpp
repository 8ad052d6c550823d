#include "platform/web/web_page.h"

#include <SDL.h>
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "app/globals.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/store/settings_store.h"
#include "platform/headless/scene_dump.h"
#include "platform/headless/script.h"
#include "platform/headless/script_player.h"
#include "platform/web/web_packs.h"

// The page's side (moonpetal_page.js) keeps the packs, the progress and the counters.
EM_JS(int, mpg_page_pack, (const char* name, int needed), {
    return Module.mpgPage.pack(UTF8ToString(name), needed) ? 1 : 0;
});
EM_JS(void, mpg_page_waiting, (int waiting), { Module.mpgPage.waiting(waiting != 0); });
EM_JS(void, mpg_page_frame, (int frames, double clock, double workMs), { Module.mpgPage.frame(frames, clock, workMs); });
EM_JS(void, mpg_page_keep_settings, (const char* path), { Module.mpgPage.keepSettings(UTF8ToString(path)); });
EM_JS(void, mpg_page_offer_picture, (const char* path), { Module.mpgPage.offerPicture(UTF8ToString(path)); });

namespace plat {
namespace {

bool pickerOpen(eng::Node* n, int depth) {
    if (!n || depth > 2) return false;
    for (auto& c : n->children()) {
        const char* cls = c->className();
        if ((cls && std::strcmp(cls, "LanguageSelection") == 0) || pickerOpen(c.get(), depth + 1)) return true;
    }
    return false;
}

bool touchWaiting() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN) > 0 ||
           SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERDOWN) > 0;
}

// The packs of the moment: true when every pack needed now is in.
bool packsReady(bool& splash) {
    eng::Scene* s = eng::Director::get().runningScene();
    std::string scene = sceneClassOf(s);
    splash = scene.empty() || scene == "SplashScreen";
    PackNeeds needs = packsFor(scene, LanguageID, s && pickerOpen(s, 0));
    for (auto& p : needs.ahead) mpg_page_pack(p.c_str(), 0);
    bool ready = true;
    for (auto& p : needs.now) ready = mpg_page_pack(p.c_str(), 1) && ready;
    return ready;
}

void callFrame(void* page) {
    auto* self = static_cast<std::function<bool()>*>(page);
    if (!(*self)()) {
        eng::logLine("web: the game ended");
        emscripten_cancel_main_loop();
    }
}

}  // namespace

WebPage* WebPage::current_ = nullptr;

WebPage::WebPage(ScriptPlayer& player, double& clock)
    : player_(player), clock_(clock), settings_(settingsState()) {
    current_ = this;  // the settings as launch found them are the page's already
}

bool WebPage::holdInput() {
    bool splash = false;
    bool hold = !packsReady(splash);
    // Progress shows only when a child is waiting on it.
    mpg_page_waiting(hold && (splash || touchWaiting()));
    return hold;
}

bool WebPage::holdDirector() {
    // The splash's first frame is drawn before anything waits: it stays on the
    // canvas meanwhile.
    bool splash = false;
    return frames_ > 0 && !packsReady(splash) && splash;
}

void WebPage::frameDrawn(double workMs) {
    // A line as each screen comes up: a test waits for it on the console
    // without running script in the page (which would count as a user's gesture).
    std::string scene = sceneClassOf(eng::Director::get().runningScene());
    if (scene != shownScene_) {
        shownScene_ = scene;
        eng::logLine("web: %s is up", scene.c_str());
    }
    settleRooms(eng::Director::get().runningScene());
    // A still screen is not drawn again: only the frames drawn count.
    if (eng::Director::get().lastFrameDrawn()) {
        ++frames_;
        mpg_page_frame(int(frames_), clock_, workMs);
    }
    keepSettings();
}

// The settings file as it stands (all zero when there is none).
WebPage::FileState WebPage::settingsState() {
    const std::string& path = eng::SettingsStore::shared().path();
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return {(long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec, (long long)st.st_size,
            (long long)st.st_ino};
}

void WebPage::keepSettings() {
    FileState now = settingsState();
    if (now == settings_) return;
    settings_ = now;
    if (now.size > 0) mpg_page_keep_settings(eng::SettingsStore::shared().path().c_str());
}

void WebPage::run(std::function<bool()> frame) {
    frame_ = std::move(frame);
    // 0: at the display's own rate; 1: this call does not return.
    emscripten_set_main_loop_arg(callFrame, &frame_, 0, 1);
    __builtin_unreachable();
}

void WebPage::offerPicture(const std::string& path) { mpg_page_offer_picture(path.c_str()); }

std::string WebPage::dump() const { return dumpScene(clock_, eng::Director::get().runningScene()); }

std::string WebPage::runScript(const std::string& text) {
    auto parsed = parseScript(text);
    if (auto* e = std::get_if<ScriptError>(&parsed)) return formatScriptError(*e);
    player_.append(std::get<std::vector<ScriptCommand>>(std::move(parsed)), scriptClock_);
    // A script's screenshots read the frame just drawn: from now on every frame is.
    eng::Director::get().setSkipUnchangedFrames(false);
    return {};
}

}  // namespace plat

// window.moonpetal calls these (through the page script).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* mpg_dump() {
    static std::string out;
    out = plat::WebPage::current() ? plat::WebPage::current()->dump() : "";
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* mpg_run_script(const char* text) {
    static std::string out;
    out = plat::WebPage::current() ? plat::WebPage::current()->runScript(text ? text : "") : "the game has not started";
    return out.c_str();
}

// One pointer sample from the page, across the canvas from 0 to 1: 0 down,
// 1 move, 2 up. The page hands over every sample the browser merged into one
// move event, each as its own move, so a stroke counts as on the desktop.
EMSCRIPTEN_KEEPALIVE void mpg_pointer(int kind, int id, float x, float y) {
    static const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    if (kind < 0 || kind > 2) return;
    SDL_Event e{};
    e.type = types[kind];
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = std::clamp(x, 0.f, 1.f);
    e.tfinger.y = std::clamp(y, 0.f, 1.f);
    e.tfinger.pressure = 1;
    SDL_PushEvent(&e);
}

// The page hidden (another tab, the phone's home screen, the back-forward
// cache) or shown again: the game stops or goes on where it was.
EMSCRIPTEN_KEEPALIVE void mpg_visible(int shown) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = shown ? SDL_WINDOWEVENT_SHOWN : SDL_WINDOWEVENT_HIDDEN;
    e.window.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

// The browser's back button: the game's back key, as Escape is.
EMSCRIPTEN_KEEPALIVE void mpg_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

}  // extern "C"
