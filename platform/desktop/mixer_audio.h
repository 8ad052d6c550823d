// Music and sound effects through SDL2_mixer: music streamed from its file,
// effects decoded once per file and played on their own channels, each play
// with a fresh id that stopEffect finds even after its channel was reused.
#pragma once
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat {

class MixerAudio : public eng::AudioEngine {
public:
    // Enough for the salon's overlapping sounds.
    static constexpr int kChannels = 32;

    // Opens the audio device; nullptr (with one log line) when there is none.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    float musicVolume() const override { return musicVol_; }
    uint32_t playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(uint32_t id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float v) override;
    float effectsVolume() const override { return fxVol_; }

    // True while the effect with this id is still sounding.
    bool isPlaying(uint32_t id) const;

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::string& file);
    static void channelDone(int channel);

    std::map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    float musicVol_ = 1, fxVol_ = 1;
    uint32_t next_ = 1;
    // The id sounding on each channel (0: idle); cleared from the mixer's thread.
    std::array<std::atomic<uint32_t>, kChannels> playing_{};
    static MixerAudio* current_;
};

}  // namespace plat
