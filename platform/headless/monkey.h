// The monkey: a seeded random player that roams every screen the build has,
// playing (taps on buttons and tools, drags, scrubs, several touches in one
// frame, fingers never lifted, back presses, idle waits) and jumping straight
// to screens, with the game's invariants checked after every event.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace plat {

// What must hold after every event, whatever the player did. Call check()
// after each event with the simulated time; it keeps the state that spans
// events (how long touches have been ignored, the biggest tree of a visit).
class GameInvariants {
public:
    // A screen whose touches all stay switched off longer than this, with no
    // scene change on the way, has frozen for a child.
    static constexpr double kMaxDeafSeconds = 8.0;
    static constexpr size_t kMaxNodes = 6000;
    static constexpr size_t kMaxParticleSystems = 150;

    // The broken invariant, or nothing. `touchJustEnded`: the event finished
    // with every finger lifted (the salon then holds exactly one tool).
    std::optional<std::string> check(double now, bool touchJustEnded);

    // Largest node count seen per scene class (over every visit).
    const std::map<std::string, size_t>& mostNodes() const { return mostNodes_; }

private:
    std::optional<double> deafSince_;
    std::optional<double> transitionSince_;
    std::map<std::string, size_t> mostNodes_;
};

struct MonkeyReport {
    long events = 0;
    long frames = 0;
    std::map<std::string, long> eventsPerScene;  // scene class the event started in
    long eventsInPicker = 0;                     // of those, with a language picker open
    std::map<std::string, long> jumps;           // screens jumped to by name
    std::vector<int> missingScreens;             // screen numbers this build does not have
};

struct MonkeyFailure {
    long event = 0;  // 1-based
    std::string invariant;
    std::string lastEvent;
};

class Monkey {
public:
    // `frame` runs one frame of 1/60 s (the clock, the director, presenting).
    Monkey(uint64_t seed, std::function<void()> frame);

    // Asked after every event; true ends the run there (a stop signal).
    void setStop(std::function<bool()> stop) { stop_ = std::move(stop); }
    // Plays `events` events; stops at the first broken invariant.
    std::optional<MonkeyFailure> run(long events);
    const MonkeyReport& report() const { return report_; }
    const GameInvariants& invariants() const { return invariants_; }

private:
    int pick(int lo, int hi);  // inclusive
    void frames(int n);
    void hold(double seconds) { frames(std::max(1, int(seconds * 60 + 0.5))); }
    eng::Vec2 target();
    eng::Vec2 anywhere();
    eng::Vec2 near(eng::Vec2 p, float by);
    // The finger: every down gets a new id; a down while one is held (never
    // lifted) leaves the director to cancel the old one.
    void down(eng::Vec2 p);
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    std::string playOne();
    std::string jump();

    std::mt19937_64 rng_;
    std::function<void()> frame_;
    std::function<bool()> stop_;
    GameInvariants invariants_;
    MonkeyReport report_;
    int touchId_ = 1000;
    bool fingerDown_ = false;
    int screenCount_ = 0;
};

// Points where the running scene can be touched: the middles of visible,
// enabled buttons first, then of visible pictures on screen.
void touchTargets(eng::Scene* scene, std::vector<eng::Vec2>& buttons, std::vector<eng::Vec2>& pictures);

}  // namespace plat
