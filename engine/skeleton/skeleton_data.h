// A skeleton as its JSON file describes it (bones, slots, skins of region attachments,
// keyed animations), read once and shared by the nodes that play it.
#pragma once
#include <memory>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/geometry.h"

namespace eng {

// Angles stay in the file's sense throughout: degrees, counter-clockwise, y up.
struct BoneData {
    std::string name;
    int parent = -1;  // always an earlier bone
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // empty: nothing shown in the setup pose
    Color4B color;
};

struct RegionAttachment {
    std::string region;  // atlas region name
    // The picture's centre, turn, scale and size in its bone's space.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

// Limits on what a skeleton file may hold.
inline constexpr size_t kMaxSkeletonItems = 4096;  // bones, slots, attachments a skin
inline constexpr size_t kMaxSkeletonSkins = 256;

struct Skin {
    std::string name;
    // (slot index, attachment name) -> region: only the entries the file has,
    // so many skins over many slots cost what they hold, not slots x skins.
    std::map<std::pair<int, std::string>, RegionAttachment> entries;
    const RegionAttachment* find(int slot, const std::string& attachment) const;
};

enum class Curve { Linear, Stepped };

struct FloatKey {
    float time = 0, value = 0;
    Curve curve = Curve::Linear;
};
struct PairKey {
    float time = 0, x = 0, y = 0;
    Curve curve = Curve::Linear;
};
struct AttachmentKey {
    float time = 0;
    std::string name;  // empty hides the slot
};

struct BoneTimelines {
    int bone = 0;
    std::vector<FloatKey> rotate;  // degrees added to the setup rotation
    std::vector<PairKey> translate, scale;  // added to / multiplying the setup values
};
struct SlotTimelines {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // time of the latest key
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
};

struct SkeletonData {
    std::vector<BoneData> bones;  // parents first
    std::vector<SlotData> slots;  // in draw order
    std::vector<Skin> skins;
    std::vector<AnimationData> animations;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const AnimationData* findAnimation(const std::string& name) const;
};

// Positions and sizes are multiplied by scale. Empty, with one log line naming
// nameForLog, when the text is not a usable skeleton.
std::shared_ptr<const SkeletonData> parseSkeletonJson(std::string_view text, float scale,
                                                      const std::string& nameForLog);

}  // namespace eng
