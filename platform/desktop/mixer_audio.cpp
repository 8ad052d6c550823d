/*
 * Plays one music track and many short effects through SDL_mixer. An effect request looks its name
 * up in a map of decoded chunks; a hit starts on a free channel, while a compressed miss is queued
 * and started by the background decode when that finishes. The chunk map, the waiting plays and
 * the pending log lines are shared with those decodes under one mutex. The table of ids by channel
 * is atomic instead, because the mixer's callback clears it without the lock. Private helpers that
 * start or trim sounds expect the caller to hold the mutex.
 */
#include "platform/desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <utility>
#include <vector>

#include "engine/base/background.h"
#include "engine/base/log.h"
#include "engine/data/file_finder.h"

namespace plat {

MixerAudio* MixerAudio::current_ = nullptr;

std::unique_ptr<MixerAudio> MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::logLine("audio: no audio device (%s); the game runs silent", SDL_GetError());
        return nullptr;
    }
    // A missing decoder is only logged: other formats can still play, so opening goes on.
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
    // Set before the callback is registered, because the static callback reaches the object only
    // through this pointer.
    current_ = a.get();
    Mix_ChannelFinished(&MixerAudio::channelDone);
    return a;
}

MixerAudio::~MixerAudio() {
    // The decodes capture this object and write into its map, so they must end before anything is
    // torn down.
    for (auto& d : decodes_) d.wait();
    Mix_ChannelFinished(nullptr);
    // Channels are halted before the chunks are freed, since a playing channel still reads its
    // chunk.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, sound] : sounds_)
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (current_ == this) current_ = nullptr;
}

// Takes no lock: stopEffect and stopAllEffects halt channels while holding m_, and this callback
// can run inside that call, so locking here would deadlock.
void MixerAudio::channelDone(int channel) {
    // Runs on the mixer's thread (or inside Mix_HaltChannel).
    if (current_ && channel >= 0 && channel < kChannels) current_->playing_[size_t(channel)].store(0);
}

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.7 gives 89.6 + 0.5, cut to 90. Values
// outside the range are clamped first.
static int toMixVolume(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

// MP3 and OGG files need a decoder, which takes long enough to hold up a frame.
static bool isCompressed(const std::string& path) {
    auto dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == "mp3" || ext == "ogg";
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    auto path = eng::FileFinder::shared().find(file);
#ifdef __EMSCRIPTEN__
    // A newer request replaces one still waiting for its file, so an old track cannot start later
    // over this one.
    waitingMusic_.clear();
    if (!path) {
        waitingMusic_ = file;
        waitingLoop_ = loop;
        Mix_HaltMusic();  // the screen's music is this one, even before it sounds
        return;
    }
#endif
    if (!path) {
        eng::logOnce("audio: music %s not found", file.c_str());
        return;
    }
    // The new track is loaded before the old one is touched, so a file that fails to load leaves
    // the current music playing.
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

void MixerAudio::stopMusic() {
#ifdef __EMSCRIPTEN__
    waitingMusic_.clear();
#endif
    Mix_HaltMusic();
}

#ifdef __EMSCRIPTEN__
void MixerAudio::startWaitingMusic() {
    if (waitingMusic_.empty() || !eng::FileFinder::shared().find(waitingMusic_)) return;
    // The name is moved out first because playMusic clears waitingMusic_ while still using its
    // argument; passing the member itself would empty that argument.
    std::string file = std::move(waitingMusic_);
    playMusic(file, waitingLoop_);
}
#endif

void MixerAudio::setMusicVolume(float v) {
    musicVol_ = std::clamp(v, 0.f, 1.f);
    Mix_VolumeMusic(toMixVolume(musicVol_));
}

void MixerAudio::start(Mix_Chunk* c, uint32_t id, const std::string& file, bool loop) {
    // Returns -1 when all channels are busy. The play is then dropped with a note, not a direct
    // log line, as this may run on a worker thread; its id simply never sounds.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) {
        notes_.push_back("audio: no free channel for " + file);
        return;
    }
    Mix_Volume(ch, toMixVolume(fxVol_));
    playing_[size_t(ch)].store(id);
}

void MixerAudio::logNotes() {
    std::vector<std::string> lines;
    {
        // Only the swap happens under the lock, so decodes are not held up while the lines are
        // written.
        std::lock_guard<std::mutex> lock(m_);
        lines.swap(notes_);
    }
    for (auto& l : lines) eng::logLine("%s", l.c_str());
}

// On a worker thread: the plays asked for while the sound was decoding start now.
void MixerAudio::decoded(const std::string& file, Mix_Chunk* c, std::string failure) {
    std::lock_guard<std::mutex> lock(m_);
    if (!failure.empty()) notes_.push_back(std::move(failure));
    // A failed decode is stored too, with a null chunk, so later plays of the file return 0
    // without trying again.
    sounds_[file] = Sound{c, true, ++clock_};
    // Starts each waiting play of this file in the order asked and drops it from the list; with a
    // null chunk they are dropped silently.
    std::erase_if(waiting_, [&](const Waiting& w) {
        if (w.file != file) return false;
        if (c) start(c, w.id, w.file, w.loop);
        return true;
    });
    // Trimming comes after the starts, so that chunks now sounding are seen as in use.
    trimChunks(file);
}

uint32_t MixerAudio::playEffect(const std::string& file, bool loop) {
    // Must come before the lock below: logNotes takes the same mutex, which is not recursive.
    logNotes();
    std::unique_lock<std::mutex> lock(m_);
    auto it = sounds_.find(file);
    if (it != sounds_.end() && it->second.decoded && !it->second.chunk) return 0;  // reported once already
    if (it == sounds_.end()) {
        auto path = eng::FileFinder::shared().find(file);
        if (!path) {
            sounds_[file] = Sound{nullptr, true};
            lock.unlock();
            eng::logLine("audio: sound %s not found", file.c_str());
            return 0;
        }
        if (!isCompressed(*path)) {
            // Nothing to decode: read at once, so a bad file is known (and gives 0) now.
            Mix_Chunk* c = Mix_LoadWAV(path->c_str());
            sounds_[file] = Sound{c, true, ++clock_};
            if (!c) {
                lock.unlock();
                eng::logLine("audio: cannot decode %s (%s)", file.c_str(), Mix_GetError());
                return 0;
            }
        } else {
            // This placeholder, neither decoded nor holding a chunk, makes a second play during
            // the decode join the waiting list instead of launching another decode.
            sounds_[file] = Sound{};
            // Sounds let go and asked for again decode again: only decodes in flight stay listed.
            std::erase_if(decodes_, [](const std::shared_future<void>& d) {
                return d.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            });
            // The lock is still held here and decoded() needs it, so the waiting entry added below
            // is in place before the decode looks for it.
            decodes_.push_back(eng::inBackground(eng::Lane::Sounds, [this, file, p = *path] {
                Mix_Chunk* c = Mix_LoadWAV(p.c_str());
                decoded(file, c, c ? std::string() : "audio: cannot decode " + file + " (" + Mix_GetError() + ")");
            }));
        }
        it = sounds_.find(file);
    }
    uint32_t id = next_++;
    // Zero means "no sound" in playing_ and in return values, so the counter skips it when it
    // wraps.
    if (next_ == 0) next_ = 1;
    it->second.lastUse = ++clock_;
    if (it->second.chunk) start(it->second.chunk, id, file, loop);
    else waiting_.push_back({id, file, loop});  // starts when its decode is done
    trimChunks(file);
    return id;
}

// Adds up all chunks and, when over budget, frees idle ones from the smallest lastUse up until the
// total fits. With a budget of 6 and idle chunks of 3 and 2 in a total of 10, both go and 5
// remains. If too few are idle, the total stays over budget.
void MixerAudio::trimChunks(const std::string& keep) {
    size_t bytes = 0;
    std::vector<std::pair<uint64_t, std::string>> idle;
    for (const auto& [name, sound] : sounds_) {
        // Entries without a chunk are decodes in flight or known failures; they take no sound
        // memory and must stay listed.
        if (!sound.chunk) continue;
        bytes += sound.chunk->alen;
        bool sounding = false;
        for (int ch = 0; ch < kChannels && !sounding; ++ch)
            sounding = Mix_Playing(ch) && Mix_GetChunk(ch) == sound.chunk;
        if (!sounding && name != keep) idle.emplace_back(sound.lastUse, name);
    }
    if (bytes <= chunkBudget_) return;
    std::sort(idle.begin(), idle.end());
    for (const auto& one : idle) {
        if (bytes <= chunkBudget_) break;
        auto it = sounds_.find(one.second);
        bytes -= it->second.chunk->alen;
        Mix_FreeChunk(it->second.chunk);
        // Erasing the whole entry, not just the chunk, makes the next play decode again; a null
        // chunk left behind would read as a failure.
        sounds_.erase(it);
    }
}

void MixerAudio::setChunkBudget(size_t bytes) {
    std::lock_guard<std::mutex> lock(m_);
    chunkBudget_ = bytes;
    trimChunks({});
}

size_t MixerAudio::chunkBytes() const {
    std::lock_guard<std::mutex> lock(m_);
    size_t bytes = 0;
    for (const auto& [name, sound] : sounds_)
        if (sound.chunk) bytes += sound.chunk->alen;
    return bytes;
}

bool MixerAudio::holdsDecoded(const std::string& file) const {
    std::lock_guard<std::mutex> lock(m_);
    auto it = sounds_.find(file);
    return it != sounds_.end() && it->second.chunk;
}

void MixerAudio::stopEffect(uint32_t id) {
    if (id == 0) return;
    std::lock_guard<std::mutex> lock(m_);
    // A play still waiting is cancelled by removing its entry; the decode itself carries on and
    // its chunk is kept for later.
    std::erase_if(waiting_, [id](const Waiting& w) { return w.id == id; });
    // Only the main thread and decodes (under the lock) start sounds, so a channel
    // found here cannot be handed to a newer id before it is halted.
    for (int ch = 0; ch < kChannels; ++ch)
        if (playing_[size_t(ch)].load() == id) {
            Mix_HaltChannel(ch);
            playing_[size_t(ch)].store(0);
        }
}

void MixerAudio::stopAllEffects() {
    std::lock_guard<std::mutex> lock(m_);
    // Without this, a decode finishing later would start sounds that were asked for before the
    // stop.
    waiting_.clear();
    Mix_HaltChannel(-1);
    for (auto& p : playing_) p.store(0);
}

void MixerAudio::setEffectsVolume(float v) {
    // Under the lock: a decode that finishes now starts its sound at the old or the new
    // volume, never at a half-written one, and never at the old one after this call.
    std::lock_guard<std::mutex> lock(m_);
    fxVol_ = std::clamp(v, 0.f, 1.f);
    Mix_Volume(-1, toMixVolume(fxVol_));
}

bool MixerAudio::isPlaying(uint32_t id) const {
    if (id == 0) return false;
    {
        // The waiting list is checked before the channels: a decode moves a play from one to the
        // other under this lock, so in this order a sound just starting is not missed.
        std::lock_guard<std::mutex> lock(m_);
        for (const Waiting& w : waiting_)
            if (w.id == id) return true;  // starts when its sound is decoded
    }
    for (int ch = 0; ch < kChannels; ++ch)
        if (playing_[size_t(ch)].load() == id && Mix_Playing(ch)) return true;
    return false;
}

}  // namespace plat
