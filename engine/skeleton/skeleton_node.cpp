/*
 * Plays keyed animations on a bone hierarchy and turns the result into textured quads. Changing a
 * track, like each update, rebuilds the pose from scratch: setup values, then the tracks in
 * ascending number, then one matrix per bone. Drawing and the bone and slot queries only read that
 * stored pose. Skins stay out of it: the pose holds attachment names, and these are resolved
 * against the worn skin whenever a slot is looked at. The skin and animation pointers lead into
 * the shared skeleton data, which the node's own shared pointer keeps alive.
 */
#include "engine/skeleton/skeleton_node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

// Gives skinName something lasting to return by reference when no skin is worn.
const std::string kNone;

// Multiplies two channels as fractions of 255, rounding down: 255 leaves the other value
// unchanged, and 128 with 128 gives 64.
uint8_t mul8(uint8_t a, uint8_t b) { return uint8_t(unsigned(a) * b / 255); }

}  // namespace

Ptr<SkeletonNode> SkeletonNode::create(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    auto path = FileFinder::shared().find(jsonFile);
    auto bytes = path ? FileFinder::readFile(*path) : std::nullopt;
    if (!bytes) {
        logOnce("Skeleton: cannot read %s", jsonFile.c_str());
        return nullptr;
    }
    // The view borrows the file's bytes, so they have to stay alive until the parse returns.
    auto data = parseSkeletonJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                                  scale, jsonFile);
    if (!data) return nullptr;
    auto atlas = Atlas::load(atlasFile);
    if (!atlas) return nullptr;
    return make<SkeletonNode>(std::move(data), std::move(atlas));
}

SkeletonNode::SkeletonNode(std::shared_ptr<const SkeletonData> data, std::shared_ptr<const Atlas> atlas)
    : data_(std::move(data)), atlas_(std::move(atlas)) {
    skin_ = data_->findSkin("default");
    if (!skin_ && !data_->skins.empty()) skin_ = &data_->skins.front();
    pose();
}

// Needs no new pose, because shown() looks the attachment up in skin_ at each call. If there is no
// "default" skin to fall back on, skin_ becomes null and the slots show nothing.
bool SkeletonNode::setSkin(const std::string& name) {
    if (const Skin* s = data_->findSkin(name)) {
        skin_ = s;
        return true;
    }
    skin_ = data_->findSkin("default");
    logLine("Skeleton: no skin \"%s\"%s", name.c_str(), skin_ ? ", wearing \"default\"" : "");
    return false;
}

const std::string& SkeletonNode::skinName() const { return skin_ ? skin_->name : kNone; }

bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    const AnimationData* anim = data_->findAnimation(name);
    if (!anim) {
        logLine("Skeleton: no animation \"%s\" for track %d", name.c_str(), track);
        tracks_.erase(track);
    } else {
        // Setting the animation a track already plays restarts it from zero. The pose() below
        // makes the change visible to queries before the next update.
        tracks_[track] = Track{anim, loop, 0};
    }
    pose();
    return anim != nullptr;
}

void SkeletonNode::clearTrack(int track) {
    tracks_.erase(track);
    pose();
}

void SkeletonNode::clearTracks() {
    tracks_.clear();
    pose();
}

std::string SkeletonNode::animationOn(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? std::string() : it->second.animation->name;
}

std::optional<float> SkeletonNode::animationDuration(const std::string& name) const {
    const AnimationData* anim = data_->findAnimation(name);
    return anim ? std::optional<float>(anim->duration) : std::nullopt;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonNode::update(float dt) {
    // Checked before the clocks move; a finished one-shot stays on its track and so still counts
    // as a change.
    if (!tracks_.empty()) markChanged();
    for (auto& [number, t] : tracks_) {
        t.time += dt;
        // The d > 0 test below keeps fmod from dividing by zero for an animation with a single
        // moment. With a duration of 2, a looping clock at 2.5 wraps to 0.5; a one-shot clock runs
        // on and pose() caps it.
        float d = t.animation->duration;
        // Wrapping here keeps a long-running loop's clock precise.
        if (t.loop && d > 0 && t.time >= d) t.time = std::fmod(t.time, d);
    }
    pose();
}

void SkeletonNode::pose() {
    // Starting from the setup pose is what makes a cleared track leave no trace on bones or slots.
    pose_.toSetup(*data_);
    for (const auto& [number, t] : tracks_)
        pose_.apply(*data_, *t.animation, std::min(t.time, t.animation->duration));
    world_.resize(data_->bones.size());
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        const BonePose& b = pose_.bones[i];
        Affine local = localTransform(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = data_->bones[i].parent;
        // Reads the parent's matrix from this same pass, which works only because parents precede
        // their children in the bone list.
        world_[i] = parent >= 0 ? world_[size_t(parent)] * local : local;
    }
}

// Resolves in three steps, each of which can end in an empty result: attachment name from the
// pose, attachment from the skin, region from the atlas. Callers test only region, since both
// pointers are set together.
SkeletonNode::Shown SkeletonNode::shown(size_t slot) const {
    const std::string& name = pose_.attachments[slot];
    if (name.empty()) return {};
    const SlotData& s = data_->slots[slot];
    // Attachments a skin leaves out come from the default skin.
    const RegionAttachment* att = skin_ ? skin_->find(int(slot), name) : nullptr;
    if (const Skin* def = data_->findSkin("default"); !att && def && def != skin_) att = def->find(int(slot), name);
    if (!att) {
        logOnce("Skeleton: slot %s has no attachment \"%s\" in skin \"%s\"", s.name.c_str(), name.c_str(),
                skinName().c_str());
        return {};
    }
    const AtlasRegion* region = atlas_->find(att->region);
    if (!region) {
        logOnce("Skeleton: atlas has no region \"%s\" (slot %s)", att->region.c_str(), s.name.c_str());
        return {};
    }
    // A page whose picture is missing was logged by the texture cache.
    if (!atlas_->pages()[size_t(region->page)].texture) return {};
    return {att, region};
}

void SkeletonNode::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        Shown s = shown(i);
        if (!s.region) continue;
        const AtlasPage& page = atlas_->pages()[size_t(s.region->page)];
        const SlotData& slot = data_->slots[i];
        // Applied right to left: a corner goes from bone space to the node's space, then through
        // the matrix draw was given.
        Affine m = world * world_[size_t(slot.bone)];
        Corners at = regionCorners(*s.attachment, *s.region);
        Corners uv = regionUVs(*s.region, page);
        // Slot alpha and node opacity multiply: opacity 0.5 with slot alpha 128 gives about 0.251,
        // stored as 64. A white, untinted slot then gets 64 in its colour channels too.
        float op = std::clamp(opacity * slot.color.a / 255.f, 0.f, 1.f);
        uint8_t a = uint8_t(std::lround(op * 255));
        // Premultiplied, like every picture the renderer draws.
        uint8_t cr = mul8(mul8(slot.color.r, color.r), a), cg = mul8(mul8(slot.color.g, color.g), a),
                cb = mul8(mul8(slot.color.b, color.b), a);
        Quad q;
        for (int k = 0; k < 4; ++k) {
            Vec2 p = m.apply(at[size_t(k)]);
            q.v[k] = {p.x, p.y, uv[size_t(k)].x, uv[size_t(k)].y, cr, cg, cb, a};
        }
        r.submit(q, page.texture.get(), kBlendNormal);
    }
}

std::optional<SkeletonNode::BoneWorld> SkeletonNode::boneWorld(const std::string& name) const {
    int i = data_->findBone(name);
    if (i < 0) return std::nullopt;
    const Affine& m = world_[size_t(i)];
    BoneWorld b;
    b.transform = m;
    b.position = {m.tx, m.ty};
    // The file turns counter-clockwise; the engine's nodes turn clockwise.
    b.rotation = -radToDeg(std::atan2(m.b, m.a));
    b.scaleX = std::hypot(m.a, m.b);
    // The determinant carries the sign of a mirrored bone, which the lengths lose. Scales of 2 and
    // -3 give -6 / 2 = -3. A bone mirrored in x instead, -2 and 3, reads as a half turn with
    // scales 2 and -3, the same matrix. With scaleX zero the other axis's plain length is used.
    b.scaleY = b.scaleX > 0 ? (m.a * m.d - m.b * m.c) / b.scaleX : std::hypot(m.c, m.d);
    return b;
}

std::optional<Corners> SkeletonNode::slotCorners(const std::string& name) const {
    int i = data_->findSlot(name);
    if (i < 0) return std::nullopt;
    Shown s = shown(size_t(i));
    if (!s.region) return std::nullopt;
    Corners c = regionCorners(*s.attachment, *s.region);
    // Only the bone's matrix is applied, so unlike in draw the corners stay in the node's space.
    const Affine& m = world_[size_t(data_->slots[size_t(i)].bone)];
    for (Vec2& p : c) p = m.apply(p);
    return c;
}

// Reports the posed name without consulting skin or atlas, so a slot can have a name here while
// slotCorners returns nothing.
std::string SkeletonNode::attachmentName(const std::string& name) const {
    int i = data_->findSlot(name);
    return i < 0 ? std::string() : pose_.attachments[size_t(i)];
}

}  // namespace eng
