// The kiosk's one way out from the keyboard: Ctrl+Alt+Shift+Q held for two
// seconds. A child pressing keys at random does not hold four keys, and only
// those, that long; a grown-up who knows the combination can.
#pragma once
#include <cstdint>
#include <optional>

namespace plat {

class QuitChord {
public:
    static constexpr double kHoldSeconds = 2.0;
    // A key press or release (SDL keycode), with the modifier keys held once
    // it has happened (SDL's KMOD_ bits). Key repeats may be passed or not.
    void key(bool down, int32_t keycode, uint16_t mods, double now);
    // When releases may be lost (the window lost the keyboard).
    void reset() { since_.reset(); }
    bool held() const { return since_.has_value(); }
    bool due(double now) const { return since_ && now - *since_ >= kHoldSeconds; }

private:
    std::optional<double> since_;
};

}  // namespace plat
