/*
 * Holds the one audio engine that callers reach through AudioEngine::shared(), and two engines
 * that make no sound. AudioRecorder updates its own state before it passes a Call to record(), so
 * a listener that queries it sees the new state.
 */
#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/effect_rules.h"
#include "engine/base/log.h"
#include "engine/data/file_finder.h"

namespace eng {
namespace {
// Built on first use, so shared() has an engine even before install() is called.
std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> e = std::make_unique<AudioRecorder>();
    return e;
}
}  // namespace

AudioEngine& AudioEngine::shared() { return *slot(); }
// Null puts a fresh recorder in place. The old engine is destroyed, so references taken from
// shared() earlier must not be kept.
void AudioEngine::install(std::unique_ptr<AudioEngine> e) {
    slot() = e ? std::move(e) : std::make_unique<AudioRecorder>();
    EffectRules::shared().forget();
}

void SilentAudio::setMusicVolume(float v) { musicVol_ = std::clamp(v, 0.f, 1.f); }
void SilentAudio::setEffectsVolume(float v) { fxVol_ = std::clamp(v, 0.f, 1.f); }
// Each missing file is logged once: insert() reports a repeated name through second.
void SilentAudio::check(const std::string& file) {
    if (file.empty() || !checked_.insert(file).second) return;
    if (!FileFinder::shared().find(file)) logLine("sound \"%s\" not found", file.c_str());
}

uint32_t SilentAudio::playEffect(const std::string& file, bool) {
    check(file);
    uint32_t id = next_++;
    // 0 means that nothing could play, so a wrapped counter skips it.
    if (next_ == 0) next_ = 1;
    return id;
}

// With history off the listener still hears every call.
void AudioRecorder::record(Call c) {
    if (history_) calls_.push_back(c);
    if (listener) listener(c);
}

void AudioRecorder::playMusic(const std::string& file, bool loop) {
    music_ = file;
    record(Call{"music", file, loop, 0, 0});
}
void AudioRecorder::stopMusic() {
    music_.clear();
    record(Call{"music_stop", {}, false, 0, 0});
}
void AudioRecorder::setMusicVolume(float v) {
    musicVol_ = std::clamp(v, 0.f, 1.f);
    record({"music_volume", {}, false, 0, musicVol_});
}
uint32_t AudioRecorder::playEffect(const std::string& file, bool loop) {
    uint32_t id = next_++;
    // Without history, one-shots are left out: only a stop call removes ids, so the list would
    // keep growing.
    if (history_ || loop) playing_.push_back(id);
    record(Call{"effect", file, loop, id, 0});
    return id;
}
void AudioRecorder::stopEffect(uint32_t id) {
    std::erase(playing_, id);
    record(Call{"effect_stop", {}, false, id, 0});
}
void AudioRecorder::stopAllEffects() {
    playing_.clear();
    record(Call{"effect_stop_all", {}, false, 0, 0});
}
void AudioRecorder::setEffectsVolume(float v) {
    fxVol_ = std::clamp(v, 0.f, 1.f);
    record({"effects_volume", {}, false, 0, fxVol_});
}

// An empty name selects every effect.
std::vector<AudioRecorder::Call> AudioRecorder::effects(const std::string& file) const {
    std::vector<Call> out;
    for (auto& c : calls_)
        if (c.op == "effect" && (file.empty() || c.file == file)) out.push_back(c);
    return out;
}

bool AudioRecorder::isPlaying(uint32_t id) const {
    return std::find(playing_.begin(), playing_.end(), id) != playing_.end();
}

}  // namespace eng
