// What feeds the trace: a wrapper around the audio engine, one around the host,
// a director observer for scene changes and written files, and the settings
// store's write and flush hooks.
#pragma once
#include <memory>

#include "app/host.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"
#include "platform/headless/trace_writer.h"

namespace plat {

class TraceAudio : public eng::AudioEngine {
public:
    TraceAudio(std::unique_ptr<eng::AudioEngine> inner, TraceWriter& trace)
        : inner_(std::move(inner)), trace_(trace) {}
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return inner_->musicVolume(); }
    uint32_t playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return inner_->effectsVolume(); }
    eng::AudioEngine& inner() { return *inner_; }

private:
    std::unique_ptr<eng::AudioEngine> inner_;
    TraceWriter& trace_;
};

class TraceHost : public app::Host {
public:
    TraceHost(std::unique_ptr<app::Host> inner, TraceWriter& trace)
        : inner_(std::move(inner)), trace_(trace) {}
    void call(const std::string& name, const std::optional<std::string>& arg) override;
    void messageBox(const std::string& title, const std::string& text) override {
        inner_->messageBox(title, text);
    }
    std::string deviceLanguage() override { return inner_->deviceLanguage(); }

private:
    std::unique_ptr<app::Host> inner_;
    TraceWriter& trace_;
};

class TraceObserver : public eng::DirectorObserver {
public:
    explicit TraceObserver(TraceWriter& trace) : trace_(trace) {}
    void onReplace(const char* toClass, float transitionSeconds) override;
    void onSceneRunning(const char* sceneClass) override;
    void onFileWritten(const std::string& name) override;
    void onFileFailed(const std::string& name) override;

private:
    TraceWriter& trace_;
};

// Routes the settings store's writes and flushes into the trace.
void traceSettingsStore(TraceWriter& trace);

// Installs the audio engine and the host wrapped for the trace, the observer
// and the store hooks; `uninstallTracing` takes the observer and hooks away again.
void installTracing(TraceWriter& trace, TraceObserver& observer, std::unique_ptr<eng::AudioEngine> audio,
                    std::unique_ptr<app::Host> host);
void uninstallTracing();

}  // namespace plat
