// A whole session from touch streams: the first byte picks the screen to
// start on (or the launch), then every four bytes are one touch event (down,
// move, up, tap, back, a jump to another screen, or a wait), where it lands
// and how many frames follow. The game world lives across inputs and the
// last input's scene is left running at exit, as a careless front end leaves it.
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/host.h"
#include "app/scenes.h"
#include "engine/base/background.h"
#include "engine/director/director.h"
#include "engine/testing/test_world.h"
#include "fuzz/fuzz_common.h"

namespace {

// Enough frames for any screen's entrance and a few gestures, few enough for many runs a second.
constexpr int kMostFrames = 900;

eng::Vec2 point(uint8_t a, uint8_t b) {
    // A little past every edge of the 768 x 1024 design, where a finger can slide to.
    return {float(a) * 4.0f - 128.0f, float(b) * 5.0f - 128.0f};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static eng::testing::TestWorld* world = new eng::testing::TestWorld;  // kept to the end, on purpose
    fuzz::quietLog();
    if (size == 0) return 0;
    eng::Director& d = eng::Director::get();
    d.reset();
    app::resetGlobals();
    app::resetEntries();
    app::installHost(std::make_unique<app::RecordingHost>("en"));

    const int first = data[0] % (app::kScreenCount + 1);
    if (first == app::kScreenCount) app::AppDelegate::shared().applicationDidFinishLaunching();
    else if (auto s = app::makeScene(app::Screen(first))) d.runWithScene(s.get());
    else return 0;
    world->frame(0);

    int frames = 0;
    for (size_t i = 1; i + 3 < size && frames < kMostFrames; i += 4) {
        const uint8_t op = data[i], wait = data[i + 3];
        const eng::Vec2 p = point(data[i + 1], data[i + 2]);
        switch (op % 8) {
            case 0: world->down(p); break;
            case 1: world->move(p); break;
            case 2: world->up(p); break;
            case 3: world->tap(p); break;
            case 4: world->back(); break;
            case 5:
                if (auto s = app::makeScene(app::Screen(data[i + 1] % app::kScreenCount))) d.replaceScene(s.get());
                break;
            default: break;  // a wait
        }
        // Mostly a frame or two between events, now and then seconds of them.
        const int n = (wait & 0x80) ? (wait & 0x7f) * 4 : (wait & 0x03);
        for (int k = 0; k < n && frames < kMostFrames; ++k, ++frames) world->frame();
    }
    // The decodes this input asked for finish within it: left queued, they would
    // pile up over thousands of inputs faster than the workers decode, and the
    // workers finish their queue before the program may exit.
    while (!eng::backgroundIdle(eng::Lane::Pictures) || !eng::backgroundIdle(eng::Lane::Sounds))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 0;
}
