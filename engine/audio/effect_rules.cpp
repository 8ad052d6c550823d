/*
 * Decides whether an effect may start by consulting its own list of what is sounding; the engine
 * is not asked whether a sound has ended. play takes the length and voice flag from the table,
 * drops entries whose time has passed, applies the limits and, once the engine has started the
 * sound, records its end in director time. The stop methods take entries out along with the
 * engine's sounds. The table loads itself at the first lookup.
 */
#include "engine/audio/effect_rules.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/data/plist.h"
#include "engine/director/director.h"

namespace eng {
namespace {
// A loop sounds until it is stopped; this only bounds the bookkeeping.
constexpr double kLoopSeconds = 1e5;
}  // namespace

EffectRules& EffectRules::shared() {
    static EffectRules r;
    return r;
}

void EffectRules::loadTable(const std::string& file) {
    // Set before the read, so a table that cannot be read is tried and logged once, not at every
    // lookup.
    loaded_ = true;
    Value v = loadPlist(file);
    if (!v.isDict()) {
        logLine("sound table \"%s\" unreadable: voice lines may overlap", file.c_str());
        return;
    }
    for (const char* group : {"voice", "effects"}) {
        const Value& g = v[group];
        if (!g.isDict()) continue;
        for (const auto& [name, seconds] : g.asDict())
            table_[name] = Info{float(std::max(0.0, seconds.asDouble())), std::string(group) == "voice"};
    }
}

void EffectRules::setSound(const std::string& file, float seconds, bool voice) {
    // Loads first, or a later lookup would read the table over the value set here.
    if (!loaded_) loadTable();
    table_[file] = Info{std::max(0.f, seconds), voice};
}

const EffectRules::Info* EffectRules::info(const std::string& file) {
    if (!loaded_) loadTable();
    auto it = table_.find(file);
    return it == table_.end() ? nullptr : &it->second;
}

void EffectRules::prune() {
    double now = Director::get().totalTime();
    // A clock that went back (a new director run) ends everything that was sounding.
    std::erase_if(sounding_, [now](const Sounding& s) { return s.until <= now || s.until - now > kLoopSeconds; });
}

bool EffectRules::isVoice(const std::string& file) {
    const Info* i = info(file);
    return i && i->voice;
}

bool EffectRules::voiceSounding() {
    prune();
    return std::any_of(sounding_.begin(), sounding_.end(), [](const Sounding& s) { return s.voice; });
}

uint32_t EffectRules::play(const std::string& file, bool loop) {
    const Info* i = info(file);
    bool voice = i && i->voice;
    prune();
    if (voice && voiceSounding()) return 0;
    int same = int(std::count_if(sounding_.begin(), sounding_.end(), [&](const Sounding& s) { return s.file == file; }));
    if (same >= kSameAtOnce) return 0;
    uint32_t id = AudioEngine::shared().playEffect(file, loop);
    // Only a sound with an id and a known end is tracked: 2.5 seconds begun at 10.0 counts until
    // 12.5. A one-shot of unknown length is never entered, so it does not count toward
    // kSameAtOnce.
    if (id && (loop || (i && i->seconds > 0))) {
        double now = Director::get().totalTime();
        sounding_.push_back({id, file, now + (loop ? kLoopSeconds : i->seconds), voice});
    }
    return id;
}

void EffectRules::stop(uint32_t id) {
    if (!id) return;
    std::erase_if(sounding_, [id](const Sounding& s) { return s.id == id; });
    AudioEngine::shared().stopEffect(id);
}

void EffectRules::stopAllButVoice() {
    prune();
    if (!voiceSounding()) {
        stopAll();
        return;
    }
    // Ids are copied out first because stop erases from sounding_, which would break a loop
    // running over it.
    std::vector<uint32_t> others;
    for (const Sounding& s : sounding_)
        if (!s.voice) others.push_back(s.id);
    for (uint32_t id : others) stop(id);
}

void EffectRules::stopAll() {
    sounding_.clear();
    AudioEngine::shared().stopAllEffects();
}

}  // namespace eng
