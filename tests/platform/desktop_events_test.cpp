// Window and key events as the game sees them, in an ordinary window and in a
// kiosk that a child cannot close or leave.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <sstream>

#include "engine/testing/test_world.h"
#include "platform/desktop/desktop_events.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/quit_chord.h"

namespace {

// Builds a key event with its own timestamp, so the tests can set how long a key is held without
// waiting. The mods are the modifier state reported with the event, not keys pressed separately.
SDL_Event key(bool down, SDL_Keycode sym, Uint16 mods, Uint32 ms, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.timestamp = ms;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mods;
    return e;
}

// For events where the type says it all, such as SDL_QUIT; the other fields are zero.
SDL_Event typed(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e = typed(SDL_WINDOWEVENT);
    e.window.event = what;
    return e;
}

// Left-hand keys only; the right-hand ones have their own case under QuitChord.
constexpr Uint16 kChord = KMOD_LCTRL | KMOD_LALT | KMOD_LSHIFT;

// A window with no SDL window behind it: enough for key and window events.
struct Events {
    eng::testing::TestWorld w;
    plat::GameWindow window;
    plat::TouchInput input;
    plat::SessionRecorder recorder;
    plat::DesktopEvents events;
    // events is built from input and window, so both have to be declared before it. The recording
    // goes into the world's writable folder, so w comes first of all.
    explicit Events(bool kiosk) : events(input, window, kiosk) {
        recorder.open(w.writableDir() + "/keys.txt");
        input.setRecorder(&recorder);
    }
    plat::EventRequests handle(const SDL_Event& e) {
        // Starts from empty requests each time, so a flag that is set comes from this event and
        // not an earlier one.
        plat::EventRequests r;
        events.handle(e, r);
        return r;
    }
    std::string recorded() {
        // The recording is finished before the file is read, so call this after the last event
        // that should appear in it.
        recorder.finish(0);
        std::ifstream in(w.writableDir() + "/keys.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

}  // namespace

TEST(DesktopEvents, AWindowClosesAndSwitchesFullScreenAKioskDoesNeither) {
    Events window(false);
    EXPECT_TRUE(window.handle(typed(SDL_QUIT)).quit);
    EXPECT_TRUE(window.handle(key(true, SDLK_F11, 0, 0)).toggleFullscreen);
    // Minimising an ordinary window is the user's choice, so nothing is asked for; the kiosk below
    // wants its screen back.
    EXPECT_FALSE(window.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)).reclaimScreen);

    Events kiosk(true);
    EXPECT_FALSE(kiosk.handle(typed(SDL_QUIT)).quit);  // the close button, Alt+F4 from the desktop
    EXPECT_TRUE(kiosk.w.logged("kiosk: the window stays open"));
    EXPECT_FALSE(kiosk.handle(key(true, SDLK_F11, 0, 0)).toggleFullscreen);
    EXPECT_TRUE(kiosk.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED)).reclaimScreen);
    EXPECT_TRUE(kiosk.handle(windowEvent(SDL_WINDOWEVENT_HIDDEN)).reclaimScreen);
    // Escape stays the game's back key.
    kiosk.handle(key(true, SDLK_ESCAPE, 0, 0));
    // The line breaks on both sides make this match a whole recorded line, not part of a longer
    // one.
    EXPECT_NE(kiosk.recorded().find("\n0.000 back\n"), std::string::npos);
}

TEST(DesktopEvents, KioskEndsOnlyAfterTheQuitChordIsHeldTwoSeconds) {
    Events kiosk(true);
    // Passes time without a key event: the quit request comes from tick(), once the chord has been
    // held long enough.
    auto tick = [&](Uint32 ms) {
        plat::EventRequests r;
        kiosk.events.tick(ms, r);
        return r.quit;
    };
    kiosk.handle(key(true, SDLK_q, kChord, 1000));
    // Held keys send repeats, and these must not restart the count. If this one did, the chord
    // would be due at 3500 ms rather than 3000.
    kiosk.handle(key(true, SDLK_q, kChord, 1500, true));  // the key repeats while held
    // 2999 - 1000 = 1999 ms is one short of two seconds; the next tick makes exactly 2000, which
    // is enough.
    EXPECT_FALSE(tick(2999));
    EXPECT_TRUE(tick(3000));
    EXPECT_TRUE(kiosk.w.logged("kiosk: quit chord held"));

    // An ordinary window has no use for it: closing it is enough.
    Events window(false);
    window.handle(key(true, SDLK_q, kChord, 0));
    plat::EventRequests r;
    // Five seconds is well past the limit, so only the missing kiosk mode can keep this from
    // asking to quit.
    window.events.tick(5000, r);
    EXPECT_FALSE(r.quit);
}

TEST(QuitChord, LettingGoOrPressingAnythingElseStartsAgain) {
    struct Step {
        bool down;
        SDL_Keycode sym;
        Uint16 mods;
        // In seconds, while the SDL events above carry milliseconds.
        double t;
    };
    // A chord is due at 3 s if Q went down by 1 s with the modifiers held and nothing broke it
    // since. Pressed again at 1.5 s it has only 1.5 s behind it; pressed at 0.3 s, after the
    // modifiers, it has 2.7 s. Letting go of one modifier or hitting another key breaks it
    // although Q itself stays down.
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool due;  // at 3 s
    } cases[] = {
        {"held", {{true, SDLK_q, kChord, 0}}, true},
        {"right-hand modifiers", {{true, SDLK_q, KMOD_RCTRL | KMOD_RALT | KMOD_RSHIFT, 0}}, true},
        {"without shift", {{true, SDLK_q, KMOD_LCTRL | KMOD_LALT, 0}}, false},
        {"other letter", {{true, SDLK_w, kChord, 0}}, false},
        {"Q let go", {{true, SDLK_q, kChord, 0}, {false, SDLK_q, kChord, 1.5}}, false},
        {"shift let go", {{true, SDLK_q, kChord, 0}, {false, SDLK_LSHIFT, KMOD_LCTRL | KMOD_LALT, 1.5}}, false},
        {"another key hit", {{true, SDLK_q, kChord, 0}, {true, SDLK_a, kChord, 1.5}}, false},
        {"pressed again later", {{true, SDLK_q, kChord, 0}, {false, SDLK_q, kChord, 0.5}, {true, SDLK_q, kChord, 1.5}},
         false},
        {"modifiers pressed first", {{true, SDLK_LCTRL, KMOD_LCTRL, 0}, {true, SDLK_LALT, KMOD_LCTRL | KMOD_LALT, 0.1},
                                     {true, SDLK_LSHIFT, kChord, 0.2}, {true, SDLK_q, kChord, 0.3}},
         true},
    };
    for (const Case& c : cases) {
        // A fresh chord for each case, so no hold carries over from the one before.
        plat::QuitChord chord;
        for (const Step& s : c.steps) chord.key(s.down, s.sym, s.mods, s.t);
        EXPECT_EQ(chord.due(3.0), c.due) << c.what;
    }
    plat::QuitChord chord;
    chord.key(true, SDLK_q, kChord, 0);
    // After losing the keyboard the window may not hear that Q was let go, so the hold has to be
    // dropped without a key-up event.
    chord.reset();  // the window lost the keyboard
    EXPECT_FALSE(chord.due(3.0));
}
