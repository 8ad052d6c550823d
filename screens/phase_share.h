// What a phase scene lends its settings panel: its layer, its back key, and
// the tools and hints that must stay out of a shared picture.
#pragma once
#include "engine/scene/layer.h"

class PhaseShareTarget {
public:
    virtual ~PhaseShareTarget() = default;
    // The layer that is drawn into the shared picture.
    virtual eng::Layer* phaseLayer() = 0;
    virtual void setPhaseBackKey(bool on) = 0;
    // Hides the tool panel and aids (and moves what the picture needs moved);
    // restoreAfterShare puts back exactly what hideForShare changed.
    virtual void hideForShare() = 0;
    virtual void restoreAfterShare() = 0;
    // The panel's menu or next button is taking the player out of the phase:
    // nothing in the phase may start another scene change from now on.
    virtual void leavingPhase() {}
    // The layer's own scale as the phase is designed (the salon and the spa
    // squash theirs vertically): the shared picture is drawn at this scale,
    // whatever the host has shrunk the view to.
    virtual eng::Vec2 designScale() const { return {1, 1}; }
};
