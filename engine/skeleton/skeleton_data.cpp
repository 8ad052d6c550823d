/*
 * Turns skeleton JSON into bones, slots, skins and animations that refer to one another by index.
 * The read order matters: bones come first, then slots, then skins and animations, because later
 * stages look names up in the lists filled by earlier ones. A bone or slot that cannot be placed
 * ends the read with an error string and no skeleton. Unknown names in skins and animations are
 * skipped and gathered into one note for the log.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Falls back to def for a missing key, a value that is not a number and one that is not finite as
// a float, so no infinity spreads through the bone transforms. Searching something other than an
// object finds nothing, so a stray array or number in the file reads as defaults too.
float num(const Json& o, const char* key, float def) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return def;
    float v = it->get<float>();
    return std::isfinite(v) ? v : def;
}

std::string str(const Json& o, const char* key, const std::string& def = {}) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : def;
}

// The pointer leads into the parsed document and lasts as long as that does. A key holding JSON
// null still gives a non-null pointer, which is why callers test the type as well.
const Json* member(const Json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBBAA" (or "RRGGBB"); false leaves the colour white.
bool parseColor(const std::string& s, Color4B& out) {
    // Both accepted lengths are even, so reading s[i + 1] below stays inside the string.
    if (s.size() != 8 && s.size() != 6) return false;
    // Six digits fill three channels and leave alpha at 255.
    uint8_t c[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make at most 15 * 16 + 15 = 255. "80FF0040" becomes 128, 255, 0, 64.
        c[i / 2] = uint8_t(hi * 16 + lo);
    }
    // Written after the last digit has passed, so a bad digit near the end cannot leave a
    // half-changed colour.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

Curve curveOf(const Json& key) {
    auto it = key.find("curve");
    // Bezier curves are not drawn by our art; they play as straight lines.
    return it != key.end() && it->is_string() && it->get<std::string>() == "stepped" ? Curve::Stepped
                                                                                      : Curve::Linear;
}

// Collects what had to be skipped, for a single log line at the end.
struct Notes {
    std::string text;
    void add(const std::string& s) { text += (text.empty() ? "" : "; ") + s; }
};

// Carries the scale and the notes through one read. The result goes into the SkeletonData given to
// read(), which may be partly filled when an error comes back, so the caller drops it then.
class Parser {
public:
    Parser(float scale, Notes& notes) : scale_(scale), notes_(notes) {}

    // Returns an error for the log when the skeleton cannot be used at all.
    std::string read(const Json& root, SkeletonData& d) {
        if (!root.is_object()) return "not a JSON object";
        const Json* bones = member(root, "bones");
        if (!bones || !bones->is_array() || bones->empty()) return "no bones";
        // Far more than any drawn character has: a file past these is damaged or hostile.
        for (const Json* list : {bones, member(root, "slots")})
            if (list && list->is_array() && list->size() > kMaxSkeletonItems) return "too many bones or slots";
        for (const Json& b : *bones) {
            BoneData bone;
            bone.name = str(b, "name");
            if (bone.name.empty()) return "a bone without a name";
            std::string parent = str(b, "parent");
            if (!parent.empty()) {
                // The search sees just the bones pushed so far, so a parent that is found has a
                // smaller index. A bone naming itself or a later bone fails here, which rules out
                // cycles and lets world transforms be computed in one forward pass.
                bone.parent = d.findBone(parent);
                if (bone.parent < 0) return "bone " + bone.name + " comes before its parent " + parent;
            }
            // Lengths and positions take the load scale; angles and scale factors do not. With
            // scale_ 0.5, an x of 40 is stored as 20 while a rotation of 90 stays 90.
            bone.x = num(b, "x", 0) * scale_;
            bone.y = num(b, "y", 0) * scale_;
            bone.rotation = num(b, "rotation", 0);
            bone.scaleX = num(b, "scaleX", 1);
            bone.scaleY = num(b, "scaleY", 1);
            bone.length = num(b, "length", 0) * scale_;
            d.bones.push_back(std::move(bone));
        }
        if (const Json* slots = member(root, "slots"); slots && slots->is_array()) {
            for (const Json& s : *slots) {
                SlotData slot;
                slot.name = str(s, "name");
                std::string bone = str(s, "bone");
                slot.bone = d.findBone(bone);
                // A missing bone key reads as an empty name. No bone can match that, since
                // nameless bones were refused above, so it ends up here too.
                if (slot.name.empty() || slot.bone < 0) return "slot " + slot.name + " on unknown bone " + bone;
                slot.attachment = str(s, "attachment");
                if (std::string c = str(s, "color"); !c.empty() && !parseColor(c, slot.color))
                    notes_.add("slot " + slot.name + " colour " + c);
                d.slots.push_back(std::move(slot));
            }
        }
        // Two layouts are accepted: an object keyed by skin name, or an array of objects with
        // "name" and "attachments". The size check comes first and covers both.
        if (const Json* skins = member(root, "skins")) {
            if (skins->size() > kMaxSkeletonSkins) return "too many skins";
            if (skins->is_object()) {
                for (auto it = skins->begin(); it != skins->end(); ++it) readSkin(it.key(), *it, d);
            } else if (skins->is_array()) {
                for (const Json& s : *skins)
                    if (const Json* att = member(s, "attachments")) readSkin(str(s, "name"), *att, d);
            }
        }
        if (const Json* anims = member(root, "animations"); anims && anims->is_object())
            for (auto it = anims->begin(); it != anims->end(); ++it) readAnimation(it.key(), *it, d);
        return {};
    }

private:
    void readSkin(const std::string& name, const Json& slots, SkeletonData& d) {
        Skin skin;
        skin.name = name;
        if (slots.is_object()) {
            for (auto s = slots.begin(); s != slots.end(); ++s) {
                int slot = d.findSlot(s.key());
                if (slot < 0 || !s->is_object()) {
                    notes_.add("skin " + name + ": unknown slot " + s.key());
                    continue;
                }
                for (auto a = s->begin(); a != s->end(); ++a) {
                    // An attachment without a type counts as a region.
                    std::string type = str(*a, "type", "region");
                    if (type != "region") {
                        notes_.add("skin " + name + ": " + type + " attachment " + a.key() + " not drawn");
                        continue;
                    }
                    RegionAttachment r;
                    // The atlas name is "path", else "name", else the attachment's own key. An
                    // attachment "hand" with path "arms/left" draws region "arms/left", but poses
                    // and skins still look it up as "hand".
                    r.region = str(*a, "path", str(*a, "name", a.key()));
                    r.x = num(*a, "x", 0) * scale_;
                    r.y = num(*a, "y", 0) * scale_;
                    r.rotation = num(*a, "rotation", 0);
                    r.scaleX = num(*a, "scaleX", 1);
                    r.scaleY = num(*a, "scaleY", 1);
                    r.width = num(*a, "width", 0) * scale_;
                    r.height = num(*a, "height", 0) * scale_;
                    // Counted across all the skin's slots and tested before inserting, so entries
                    // cannot grow past the limit.
                    if (skin.entries.size() >= kMaxSkeletonItems) {
                        notes_.add("skin " + name + ": more attachments than a skeleton may have; the rest skipped");
                        break;
                    }
                    skin.entries[{slot, a.key()}] = r;
                }
            }
        }
        // Stored even when its entries were all skipped, so the skin can still be found by name.
        d.skins.push_back(std::move(skin));
    }

    void readAnimation(const std::string& name, const Json& a, SkeletonData& d) {
        AnimationData anim;
        anim.name = name;
        // Duration grows to the latest key time seen: keys at 0, 1.2 and 0.5 give 1.2. An
        // animation without keys keeps 0.
        auto span = [&](float t) { anim.duration = std::max(anim.duration, t); };
        if (const Json* bones = member(a, "bones"); bones && bones->is_object()) {
            for (auto b = bones->begin(); b != bones->end(); ++b) {
                BoneTimelines tl;
                tl.bone = d.findBone(b.key());
                if (tl.bone < 0) {
                    notes_.add("animation " + name + ": unknown bone " + b.key());
                    continue;
                }
                if (const Json* keys = member(*b, "rotate"); keys && keys->is_array())
                    for (const Json& k : *keys) {
                        // Newer files call the angle "value".
                        float angle = num(k, "angle", num(k, "value", 0));
                        tl.rotate.push_back({num(k, "time", 0), angle, curveOf(k)});
                        span(tl.rotate.back().time);
                    }
                // The defaults are the values that change nothing: 0 for an added offset, 1 for a
                // multiplied factor. Translations take the load scale; scale keys pass 1 instead
                // so that they stay plain ratios.
                readPairs(*b, "translate", 0, scale_, tl.translate, span);
                readPairs(*b, "scale", 1, 1, tl.scale, span);
                // Sampling finds keys by binary search, so timelines must be in time order
                // whatever order the file has.
                sortKeys(tl.rotate);
                sortKeys(tl.translate);
                sortKeys(tl.scale);
                anim.bones.push_back(std::move(tl));
            }
        }
        if (const Json* slots = member(a, "slots"); slots && slots->is_object()) {
            for (auto s = slots->begin(); s != slots->end(); ++s) {
                SlotTimelines tl;
                tl.slot = d.findSlot(s.key());
                if (tl.slot < 0) {
                    notes_.add("animation " + name + ": unknown slot " + s.key());
                    continue;
                }
                if (const Json* keys = member(*s, "attachment"); keys && keys->is_array())
                    for (const Json& k : *keys) {
                        // A missing or null name reads as empty, which is the key that hides the
                        // slot.
                        tl.attachment.push_back({num(k, "time", 0), str(k, "name")});
                        span(tl.attachment.back().time);
                    }
                sortKeys(tl.attachment);
                anim.slots.push_back(std::move(tl));
            }
        }
        d.animations.push_back(std::move(anim));
    }

    // Span is a template parameter because the caller passes a lambda, whose type has no name.
    template <class Span>
    void readPairs(const Json& bone, const char* kind, float def, float scale, std::vector<PairKey>& out,
                   Span& span) {
        const Json* keys = member(bone, kind);
        if (!keys || !keys->is_array()) return;
        for (const Json& k : *keys) {
            out.push_back({num(k, "time", 0), num(k, "x", def) * scale, num(k, "y", def) * scale, curveOf(k)});
            span(out.back().time);
        }
    }

    template <class Key>
    static void sortKeys(std::vector<Key>& keys) {
        // Stable, so keys sharing a time keep their file order and the last of them wins when
        // sampled at that time. The comparison relies on num() having kept NaN out of the times.
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }

    float scale_;
    // Borrowed from the caller, so it must outlive the parser.
    Notes& notes_;
};

}  // namespace

const RegionAttachment* Skin::find(int slot, const std::string& attachment) const {
    auto it = entries.find({slot, attachment});
    return it == entries.end() ? nullptr : &it->second;
}

// The first match wins when names repeat. The -1 for a miss must be tested before the result is
// used as an index.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return int(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return int(i);
    return -1;
}

// The pointer leads into the skins vector and holds while that vector is left alone, which is the
// case once the data is shared as const.
const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const Skin& s : skins)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const AnimationData& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

std::shared_ptr<const SkeletonData> parseSkeletonJson(std::string_view text, float scale,
                                                      const std::string& nameForLog) {
    // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        logOnce("Skeleton: %s is not valid JSON", nameForLog.c_str());
        return nullptr;
    }
    auto d = std::make_shared<SkeletonData>();
    Notes notes;
    Parser p(scale, notes);
    std::string error;
    // Exceptions the JSON library throws while the tree is walked take the same path as errors
    // read() returns.
    try {
        error = p.read(root, *d);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    if (!error.empty()) {
        logOnce("Skeleton: %s: %s", nameForLog.c_str(), error.c_str());
        return nullptr;
    }
    if (!notes.text.empty()) logOnce("Skeleton: %s: skipped %s", nameForLog.c_str(), notes.text.c_str());
    return d;
}

}  // namespace eng
