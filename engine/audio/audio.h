// The audio facade: background music and sound effects. Front ends provide the
// real engine; tests and headless runs use the recorder.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual float musicVolume() const = 0;
    // Returns a fresh id for stopEffect (0 when nothing could play).
    virtual uint32_t playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(uint32_t id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual float effectsVolume() const = 0;

    static AudioEngine& shared();
    static void install(std::unique_ptr<AudioEngine> e);
};

// Plays nothing and keeps nothing but the volumes: for runs without a device or
// with the sound off, however long they last. Ids count up from 1.
class SilentAudio : public AudioEngine {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void setMusicVolume(float v) override;
    float musicVolume() const override { return musicVol_; }
    uint32_t playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(uint32_t) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return fxVol_; }

private:
    float musicVol_ = 1, fxVol_ = 1;
    uint32_t next_ = 1;
};

// Logs every call in order; ids count up from 1.
class AudioRecorder : public AudioEngine {
public:
    struct Call {
        std::string op;    // "music", "music_stop", "music_volume", "effect", "effect_stop",
                           // "effect_stop_all", "effects_volume"
        std::string file;
        bool loop = false;
        uint32_t id = 0;
        float value = 0;
    };
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return musicVol_; }
    uint32_t playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return fxVol_; }

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Effects started with this file name.
    std::vector<Call> effects(const std::string& file = {}) const;
    bool isPlaying(uint32_t id) const;  // started and not stopped
    const std::string& currentMusic() const { return music_; }

    // Another recorder (the trace) may listen in.
    std::function<void(const Call&)> listener;

private:
    void record(Call c);
    std::vector<Call> calls_;
    std::vector<uint32_t> playing_;
    std::string music_;
    float musicVol_ = 1, fxVol_ = 1;
    uint32_t next_ = 1;
};

}  // namespace eng
