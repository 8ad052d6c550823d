/*
 * Feeds a time-ordered command list to the touch input, one frame at a time. For each frame
 * beforeFrame runs ahead of the drawing and afterFrame behind it. `next_` marks the first command
 * not yet run; unfinished taps and drags are kept apart and carried on in later frames.
 */
#include "platform/headless/script_player.h"

#include <algorithm>

#include "engine/director/director.h"
#include "platform/headless/scene_dump.h"

namespace plat {

using Kind = ScriptCommand::Kind;

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, TouchInput& input)
    : commands_(std::move(commands)), input_(input) {
    for (auto& c : commands_) lastEnd_ = std::max(lastEnd_, commandEnd(c, kFrame));
}

void ScriptPlayer::append(std::vector<ScriptCommand> more, double offset) {
    // Commands already run are dropped; those waiting for the frame to be drawn are copies.
    commands_.erase(commands_.begin(), commands_.begin() + long(next_));
    // With the finished commands erased, the first waiting one is at index 0. The two steps belong
    // together, or waiting commands would be skipped.
    next_ = 0;
    for (auto& c : more) {
        c.t += offset;
        lastEnd_ = std::max(lastEnd_, commandEnd(c, kFrame));
        commands_.push_back(std::move(c));
    }
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.t < b.t; });
}

bool ScriptPlayer::finished() const {
    // A quit can leave later commands unrun, and then this stays false; quitRequested reports that
    // case.
    return next_ >= commands_.size() && !pendingUp_ && !drag_;
}

void ScriptPlayer::beforeFrame(double now) {
    // Gestures begun in earlier frames go first: a tap's up, a drag's next step.
    if (pendingUp_) {
        // The lift goes out before new commands, so a tap due in this frame starts after the
        // earlier one has ended.
        input_.up(*pendingUp_);
        pendingUp_.reset();
    }
    if (drag_) {
        double f = drag_->seconds > 0 ? (now - drag_->start) / drag_->seconds : 1.0;
        // A drag begun at 1.0 for 0.5 seconds has f = 0.5 at 1.25. The small tolerance ends it on
        // the frame where rounding leaves the fraction just under 1.
        if (f >= 1.0 - 1e-6) {
            input_.move(drag_->b);
            input_.up(drag_->b);
            drag_.reset();
        } else {
            eng::Vec2 p = drag_->a + (drag_->b - drag_->a) * float(f);
            input_.move(p);
        }
    }
    // With the slack, a command at 0.017 runs in the frame at 0.01667, while one at 0.018 waits
    // for the next. Nothing after a quit runs.
    while (!quit_ && next_ < commands_.size() && commands_[next_].t <= now + kSlack) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case Kind::Tap:
                input_.down(c.a);
                pendingUp_ = c.a;
                break;
            case Kind::Down: input_.down(c.a); break;
            case Kind::Move: input_.move(c.a); break;
            case Kind::Up: input_.up(c.a); break;
            case Kind::Drag:
                input_.down(c.a);
                drag_ = Drag{c.a, c.b, now, c.seconds};
                break;
            case Kind::Back: input_.back(); break;
            case Kind::Screenshot:
            case Kind::Dump: afterDraw_.push_back(c); break;
            case Kind::Quit: quit_ = true; break;
        }
    }
}

void ScriptPlayer::afterFrame(double now, const Screenshot& screenshot) {
    for (const ScriptCommand& c : afterDraw_) {
        if (c.kind == Kind::Dump) writeDump(c.path, now, eng::Director::get().runningScene());
        else if (screenshot) screenshot(c.path);
    }
    afterDraw_.clear();
}

}  // namespace plat
