// The princess's voice lines that wait for their moment: each is played after a
// delay and cut at a length, on the phase layer's action manager. The phase's
// celebration cancels every line still waiting, so no remark starts after it.
#pragma once
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

class VoiceLines {
public:
    void attach(eng::Node* owner) { owner_ = owner; }
    // Plays `file` after `delay` seconds, stopped after `cut` seconds.
    void say(const std::string& file, float cut, float delay);
    // Stops every line not yet played (and any still playing).
    void cancelPending();
    // Lines said and not yet finished or cancelled.
    int pending() const;

private:
    eng::Node* owner_ = nullptr;
    std::vector<eng::Ptr<eng::Action>> lines_;
};
