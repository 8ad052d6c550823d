/*
 * Runs each voice line as a delayed action on the owner node and keeps a reference to it, so that
 * cancelPending can stop it by pointer.
 */
#include "phases/common/voice_lines.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "toolkit/scripted_actions.h"

using namespace eng;

void VoiceLines::say(const std::string& file, float cut, float delay) {
    if (!owner_) return;
    Ptr<SoundAction> voice = SoundAction::create(file, cut);
    if (!voice) return;
    // Finished lines leave the list only here or on a cancel, which is why pending counts the
    // unfinished ones.
    std::erase_if(lines_, [](const Ptr<Action>& a) { return a->isDone(); });
    Ptr<Action> line = seq(DelayTime::create(delay), voice);
    owner_->runAction(line);
    lines_.push_back(line);
}

void VoiceLines::cancelPending() {
    for (const Ptr<Action>& a : lines_)
        if (!a->isDone() && owner_) owner_->stopAction(a.get());
    lines_.clear();
}

int VoiceLines::pending() const {
    return int(std::count_if(lines_.begin(), lines_.end(), [](const Ptr<Action>& a) { return !a->isDone(); }));
}
