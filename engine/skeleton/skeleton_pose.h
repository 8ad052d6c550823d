// The pose a skeleton is in at one moment: each bone's local values and each
// slot's attachment, reset to the setup pose and then keyed by animations.
#pragma once
#include <string>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {

struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // rotation counter-clockwise
};

struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<std::string> attachments;  // per slot; empty shows nothing

    void toSetup(const SkeletonData& d);
    // Writes what the animation's keys say at `time` over the pose; bones and
    // slots it does not key keep their values, so later calls win.
    void apply(const SkeletonData& d, const AnimationData& anim, float time);
};

// Translate, then turn counter-clockwise (y up), then scale: the file's order.
Affine localTransform(float x, float y, float rotationCcw, float scaleX, float scaleY);

}  // namespace eng
