// Music and sound effects through SDL2_mixer: music streamed from its file,
// effects decoded once per file and played on their own channels, each play
// with a fresh id that stopEffect finds even after its channel was reused.
// An effect's first play decodes it on a worker thread, so no frame waits for
// a decoder; the sound starts as soon as it is decoded, unless stopped before.
// Decoded sounds stay for the next play up to a budget; past it the least
// recently played of those not sounding go, and are decoded again when asked for.
#pragma once
#include <array>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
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

    // Bytes of decoded sound (about 170 KB a second) kept at most; sounds playing
    // and the one just asked for stay whatever the budget.
    static constexpr size_t kDefaultChunkBudget = size_t(6) << 20;
    void setChunkBudget(size_t bytes);
    size_t chunkBytes() const;
    bool holdsDecoded(const std::string& file) const;

#ifdef __EMSCRIPTEN__
    // The page fetches the title's music after the title has started: music
    // asked for before its file is in starts (once a frame, here) when it is.
    static MixerAudio* current() { return current_; }
    void startWaitingMusic();
#endif

private:
    MixerAudio() = default;
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        bool decoded = false;  // chunk stays nullptr when the file is missing or bad
        uint64_t lastUse = 0;
    };
    struct Waiting {
        uint32_t id;
        std::string file;
        bool loop;
    };
    // Starts a decoded sound on a free channel (with the lock held).
    void start(Mix_Chunk* c, uint32_t id, const std::string& file, bool loop);
    void decoded(const std::string& file, Mix_Chunk* c, std::string failure);
    // Frees decoded sounds over the budget (with the lock held); `keep` stays.
    void trimChunks(const std::string& keep);
    // Lines from worker threads, logged by the main thread at its next call.
    void logNotes();
    static void channelDone(int channel);

    mutable std::mutex m_;  // sounds_, waiting_, writes of fxVol_ (decodes finish on worker threads)
    std::map<std::string, Sound> sounds_;
    std::vector<Waiting> waiting_;
    std::vector<std::string> notes_;
    std::vector<std::shared_future<void>> decodes_;
    Mix_Music* music_ = nullptr;
    float musicVol_ = 1, fxVol_ = 1;
    uint32_t next_ = 1;
    uint64_t clock_ = 0;
    size_t chunkBudget_ = kDefaultChunkBudget;
    // The id sounding on each channel (0: idle); cleared from the mixer's thread.
    std::array<std::atomic<uint32_t>, kChannels> playing_{};
    static MixerAudio* current_;
#ifdef __EMSCRIPTEN__
    std::string waitingMusic_;
    bool waitingLoop_ = false;
#endif
};

}  // namespace plat
