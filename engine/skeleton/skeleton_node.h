// A node that plays a skeleton animation (the title screen's princess): bones
// posed by keyed animations on numbered tracks, slots drawn as atlas regions.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/region_quad.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_pose.h"

namespace eng {

class SkeletonNode : public Node {
public:
    // Empty, with a log line, when either file is missing or unreadable. The
    // node starts in the "default" skin, or the file's first skin when it has none.
    static Ptr<SkeletonNode> create(const std::string& jsonFile, const std::string& atlasFile,
                                    float scale = 1.0f);
    SkeletonNode(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas);
    const char* typeName() const override { return "SkeletonNode"; }

    // False (with a log line) when the skeleton has no such skin; it then wears "default".
    bool setSkin(const std::string& name);
    const std::string& skinName() const;
    // False (with a log line, the track left empty) for an unknown animation.
    bool setAnimation(int track, const std::string& name, bool loop);
    void clearTrack(int track);
    void clearTracks();
    // Name of the animation on a track, empty when the track is empty.
    std::string animationOn(int track) const;
    std::optional<float> animationDuration(const std::string& name) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

    // --- the current pose, in this node's space (y up) ---
    struct BoneWorld {
        Vec2 position;
        // Degrees clockwise, as Node::rotation. The file turns counter-clockwise in
        // the same y-up space, so a bone turned 30 degrees there reads -30 here.
        float rotation = 0;
        float scaleX = 1, scaleY = 1;
        Affine transform;
    };
    std::optional<BoneWorld> boneWorld(const std::string& bone) const;
    // The slot's picture corners (bottom-left, bottom-right, top-left, top-right);
    // empty when the slot shows nothing.
    std::optional<Corners> slotCorners(const std::string& slot) const;
    // The slot's current attachment, empty when it shows none.
    std::string attachmentName(const std::string& slot) const;

    const SkeletonData& data() const { return *data_; }

private:
    struct Track {
        const AnimationData* animation = nullptr;
        bool loop = false;
        float time = 0;
    };
    struct Shown {
        const RegionAttachment* attachment = nullptr;
        const AtlasRegion* region = nullptr;
    };

    void pose();
    // What the slot draws now; logs once per missing attachment or region.
    Shown shown(size_t slot) const;

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Atlas> atlas_;
    const Skin* skin_ = nullptr;
    std::map<int, Track> tracks_;  // applied lowest number first
    SkeletonPose pose_;
    std::vector<Affine> world_;  // per bone
};

}  // namespace eng
