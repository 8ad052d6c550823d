/*
 * Feeds the trace from four sources: the audio and host wrappers write an event and pass the call
 * on to the object they own, while the director observer and the settings store's hooks only
 * report. All of them hold the trace writer by reference, so it must outlive them. The hooks and
 * the observer stay active until uninstallTracing() clears them.
 */
#include "platform/headless/trace_hooks.h"

#include "engine/store/settings_store.h"

namespace plat {

void TraceAudio::playMusic(const std::string& file, bool loop) {
    trace_.event("music", Json{{"file", file}, {"loop", loop}});
    inner_->playMusic(file, loop);
}

void TraceAudio::stopMusic() {
    trace_.event("music_stop");
    inner_->stopMusic();
}

void TraceAudio::setMusicVolume(float v) {
    trace_.event("volume", Json{{"channel", "music"}, {"value", round3(v)}});
    inner_->setMusicVolume(v);
}

uint32_t TraceAudio::playEffect(const std::string& file, bool loop) {
    // The effect starts before its event is written, unlike the other calls, because the event
    // carries the id the inner engine returns. stopEffect() traces the same id, so a start and its
    // stop can be paired.
    uint32_t id = inner_->playEffect(file, loop);
    trace_.event("effect", Json{{"file", file}, {"id", id}, {"loop", loop}});
    return id;
}

void TraceAudio::stopEffect(uint32_t id) {
    trace_.event("effect_stop", Json{{"id", id}});
    inner_->stopEffect(id);
}

void TraceAudio::stopAllEffects() {
    trace_.event("effect_stop_all");
    inner_->stopAllEffects();
}

void TraceAudio::setEffectsVolume(float v) {
    trace_.event("volume", Json{{"channel", "effects"}, {"value", round3(v)}});
    inner_->setEffectsVolume(v);
}

void TraceHost::call(const std::string& name, const std::optional<std::string>& arg) {
    Json f{{"call", name}};
    // Without an argument the key is left out, which keeps "no argument" apart from an empty one.
    if (arg) f["arg"] = *arg;
    trace_.event("host", f);
    inner_->call(name, arg);
}

void TraceObserver::onReplace(const char* toClass, float seconds) {
    Json f{{"to", toClass ? toClass : ""}};
    // A negative duration is written as null, so a reader can tell it from a transition of 0
    // seconds.
    f["transition"] = seconds < 0 ? Json(nullptr) : Json(round3(seconds));
    trace_.event("replace", f);
}

void TraceObserver::onSceneRunning(const char* sceneClass) {
    trace_.event("scene", Json{{"name", sceneClass ? sceneClass : ""}});
}

void TraceObserver::onFileWritten(const std::string& name) { trace_.event("file", Json{{"name", name}}); }
void TraceObserver::onFileFailed(const std::string& name) { trace_.event("file_failed", Json{{"name", name}}); }

void traceSettingsStore(TraceWriter& trace) {
    auto& store = eng::SettingsStore::shared();
    store.onWrite = [&trace](const std::string& key, const std::variant<bool, int>& v) {
        Json f{{"key", key}};
        // The variant's type is kept in the JSON: a bool comes out as true or false, an int as a
        // number.
        if (auto* b = std::get_if<bool>(&v)) f["value"] = *b;
        else f["value"] = std::get<int>(v);
        trace.event("store", f);
    };
    store.onFlush = [&trace] { trace.event("flush"); };
}

void installTracing(TraceWriter& trace, TraceObserver& observer, std::unique_ptr<eng::AudioEngine> audio,
                    std::unique_ptr<app::Host> host) {
    eng::AudioEngine::install(std::make_unique<TraceAudio>(std::move(audio), trace));
    app::installHost(std::make_unique<TraceHost>(std::move(host), trace));
    eng::Director::get().setObserver(&observer);
    traceSettingsStore(trace);
}

void uninstallTracing() {
    auto& store = eng::SettingsStore::shared();
    store.onWrite = nullptr;
    store.onFlush = nullptr;
    eng::Director::get().setObserver(nullptr);
}

}  // namespace plat
