#include "platform/desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"

namespace plat {

MixerAudio* MixerAudio::current_ = nullptr;

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::logLine("audio: no audio device (%s); the game runs silent", SDL_GetError());
        return nullptr;
    }
    int have = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (!(have & MIX_INIT_MP3)) eng::logLine("audio: no MP3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        eng::logLine("audio: no audio device (%s); the game runs silent", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudio> a(new MixerAudio());
    Mix_AllocateChannels(kChannels);
    current_ = a.get();
    Mix_ChannelFinished(&MixerAudio::channelDone);
    return a;
}

MixerAudio::~MixerAudio() {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (current_ == this) current_ = nullptr;
}

void MixerAudio::channelDone(int channel) {
    // Runs on the mixer's thread (or inside Mix_HaltChannel).
    if (current_ && channel >= 0 && channel < kChannels) current_->playing_[size_t(channel)].store(0);
}

static int toMixVolume(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

void MixerAudio::playMusic(const std::string& file, bool loop) {
    auto path = eng::FileFinder::shared().find(file);
    if (!path) {
        eng::logOnce("audio: music %s not found", file.c_str());
        return;
    }
    Mix_Music* m = Mix_LoadMUS(path->c_str());
    if (!m) {
        eng::logOnce("audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
        return;
    }
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = m;
    Mix_VolumeMusic(toMixVolume(musicVol_));
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0)
        eng::logOnce("audio: cannot play music %s (%s)", file.c_str(), Mix_GetError());
}

void MixerAudio::stopMusic() { Mix_HaltMusic(); }

void MixerAudio::setMusicVolume(float v) {
    musicVol_ = std::clamp(v, 0.f, 1.f);
    Mix_VolumeMusic(toMixVolume(musicVol_));
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto path = eng::FileFinder::shared().find(file)) {
        c = Mix_LoadWAV(path->c_str());
        if (!c) eng::logLine("audio: cannot decode %s (%s)", file.c_str(), Mix_GetError());
    } else {
        eng::logLine("audio: sound %s not found", file.c_str());
    }
    chunks_[file] = c;  // a bad file is reported once, not on every play
    return c;
}

uint32_t MixerAudio::playEffect(const std::string& file, bool loop) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        eng::logLine("audio: no free channel for %s", file.c_str());
        return 0;
    }
    uint32_t id = next_++;
    if (next_ == 0) next_ = 1;
    Mix_Volume(ch, toMixVolume(fxVol_));
    playing_[size_t(ch)].store(id);
    return id;
}

void MixerAudio::stopEffect(uint32_t id) {
    if (id == 0) return;
    // Only the main thread starts sounds, so a channel found here cannot be
    // handed to a newer id before it is halted.
    for (int ch = 0; ch < kChannels; ++ch)
        if (playing_[size_t(ch)].load() == id) {
            Mix_HaltChannel(ch);
            playing_[size_t(ch)].store(0);
        }
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    for (auto& p : playing_) p.store(0);
}

void MixerAudio::setEffectsVolume(float v) {
    fxVol_ = std::clamp(v, 0.f, 1.f);
    Mix_Volume(-1, toMixVolume(fxVol_));
}

bool MixerAudio::isPlaying(uint32_t id) const {
    if (id == 0) return false;
    for (int ch = 0; ch < kChannels; ++ch)
        if (playing_[size_t(ch)].load() == id && Mix_Playing(ch)) return true;
    return false;
}

}  // namespace plat
