#include "engine/skeleton/skeleton_pose.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Index of the last key at or before t; -1 before the first.
template <class Key>
int keyAt(const std::vector<Key>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return int(it - keys.begin()) - 1;
}

// How far t is from key i towards key i + 1 (0 when the key holds).
template <class Key>
float progress(const std::vector<Key>& keys, int i, float t) {
    if (i < 0 || size_t(i) + 1 >= keys.size() || keys[size_t(i)].curve == Curve::Stepped) return 0;
    float span = keys[size_t(i) + 1].time - keys[size_t(i)].time;
    return span > 0 ? std::clamp((t - keys[size_t(i)].time) / span, 0.f, 1.f) : 1.f;
}

// The pose holds the first key's value before it and the last key's after it.
float sampleAngle(const std::vector<FloatKey>& keys, float t) {
    int i = std::max(0, keyAt(keys, t));
    float a = progress(keys, i, t);
    float from = keys[size_t(i)].value;
    if (a == 0) return from;
    // Between keys a bone turns the short way: 350 to 10 is 20 degrees, not 340.
    float delta = std::fmod(keys[size_t(i) + 1].value - from, 360.f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * a;
}

Vec2 samplePair(const std::vector<PairKey>& keys, float t) {
    int i = std::max(0, keyAt(keys, t));
    float a = progress(keys, i, t);
    const PairKey& k = keys[size_t(i)];
    if (a == 0) return {k.x, k.y};
    const PairKey& n = keys[size_t(i) + 1];
    return {k.x + (n.x - k.x) * a, k.y + (n.y - k.y) * a};
}

}  // namespace

void SkeletonPose::toSetup(const SkeletonData& d) {
    bones.resize(d.bones.size());
    for (size_t i = 0; i < d.bones.size(); ++i) {
        const BoneData& b = d.bones[i];
        bones[i] = {b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    attachments.resize(d.slots.size());
    for (size_t i = 0; i < d.slots.size(); ++i) attachments[i] = d.slots[i].attachment;
}

void SkeletonPose::apply(const SkeletonData& d, const AnimationData& anim, float t) {
    // Keyed values are offsets from the setup pose, so a later track keying the
    // same value replaces what an earlier one wrote.
    for (const BoneTimelines& tl : anim.bones) {
        if (size_t(tl.bone) >= bones.size()) continue;
        const BoneData& setup = d.bones[size_t(tl.bone)];
        BonePose& p = bones[size_t(tl.bone)];
        if (!tl.rotate.empty()) p.rotation = setup.rotation + sampleAngle(tl.rotate, t);
        if (!tl.translate.empty()) {
            Vec2 v = samplePair(tl.translate, t);
            p.x = setup.x + v.x;
            p.y = setup.y + v.y;
        }
        if (!tl.scale.empty()) {
            Vec2 v = samplePair(tl.scale, t);
            p.scaleX = setup.scaleX * v.x;
            p.scaleY = setup.scaleY * v.y;
        }
    }
    for (const SlotTimelines& tl : anim.slots) {
        if (size_t(tl.slot) >= attachments.size()) continue;
        // Before its first key a slot keeps what it had; attachments never blend.
        int i = keyAt(tl.attachment, t);
        if (i >= 0) attachments[size_t(tl.slot)] = tl.attachment[size_t(i)].name;
    }
}

Affine localTransform(float x, float y, float rot, float sx, float sy) {
    float r = degToRad(rot), c = std::cos(r), s = std::sin(r);
    return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

}  // namespace eng
