// Plays a parsed script against the game, frame by frame: input before the
// frame it is due in, screenshots and dumps after that frame is drawn.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/headless/touch_input.h"

namespace plat {

class ScriptPlayer {
public:
    // Writes a PNG of the frame just drawn; false when it could not.
    using Screenshot = std::function<bool(const std::string& path)>;

    ScriptPlayer(std::vector<ScriptCommand> commands, TouchInput& input);

    // More commands, their times counted from `offset` (a page's script starts
    // at the moment it is handed over); they join the ones still to come.
    void append(std::vector<ScriptCommand> more, double offset);

    // Delivers the input due at `now` (the time of the frame about to be drawn).
    void beforeFrame(double now);
    // Runs the screenshots and dumps due at `now`, in file order.
    void afterFrame(double now, const Screenshot& screenshot);

    // True when the frame about to be drawn is read afterwards (a screenshot or a dump).
    bool readsFrame() const { return !afterDraw_.empty(); }
    bool quitRequested() const { return quit_; }
    // Every command has run and no tap or drag is still in progress.
    bool finished() const;
    // When the last command's input is over (0 with no commands).
    double lastEnd() const { return lastEnd_; }

private:
    // Timestamps carry three decimals; a command belongs to the frame it rounds to.
    static constexpr double kSlack = 0.001;
    static constexpr double kFrame = 1.0 / 60;
    struct Drag {
        eng::Vec2 a, b;
        double start, seconds;
    };
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    TouchInput& input_;
    std::optional<eng::Vec2> pendingUp_;
    std::optional<Drag> drag_;
    std::vector<ScriptCommand> afterDraw_;  // copies: appending may move the commands
    double lastEnd_ = 0;
    bool quit_ = false;
};

}  // namespace plat
