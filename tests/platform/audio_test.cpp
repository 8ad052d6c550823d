// SDL_mixer effects on the dummy audio driver: fresh ids, and stopping one
// sound stops only that one, even after its channel went to a newer sound.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/testing/test_world.h"
#include "platform/desktop/mixer_audio.h"

namespace {

// A mono 16-bit WAV of a quiet tone.
std::string wav(double seconds) {
    const int rate = 22050;
    // Number of 16-bit samples, two bytes each: 3 s gives 66150 samples and so 132300 bytes of
    // data.
    const int n = int(seconds * rate);
    std::string d;
    // WAV numbers are little-endian, so the low byte is written first whatever the machine's own
    // order.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) d += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { d += char(v & 0xFF); d += char(v >> 8); };
    // The RIFF size leaves out its own 8-byte start: a 44-byte header less 8 is 36, plus the
    // samples. The format fields that follow are PCM, one channel, the sample rate and the bytes
    // per second.
    d += "RIFF"; u32(36 + uint32_t(n) * 2); d += "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2);
    u16(2); u16(16); d += "data"; u32(uint32_t(n) * 2);
    // A square wave with a period of 50 samples: 22050 / 50 = 441 Hz.
    for (int i = 0; i < n; ++i) u16(uint16_t(int16_t((i % 50 < 25) ? 2000 : -2000)));
    return d;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        world_.addFile("long.wav", wav(3));
        world_.addFile("blip.wav", wav(0.02));
        audio_ = plat::MixerAudio::open();
        // SDL's dummy driver is part of SDL itself: without it the set-up is broken.
        ASSERT_TRUE(audio_) << "SDL_mixer could not open SDL's dummy audio driver (libsdl2-mixer-2.0-0, libsdl2-2.0-0)";
    }
    void TearDown() override { audio_.reset(); }
    eng::testing::TestWorld world_;
    std::unique_ptr<plat::MixerAudio> audio_;
};

}  // namespace

TEST_F(MixerAudioTest, IdsAreFreshAndStopOneStopsOnlyThatSound) {
    // The first two loop and the third lasts 3 s, so none of them ends by itself while the checks
    // run.
    uint32_t a = audio_->playEffect("long.wav", true);
    uint32_t b = audio_->playEffect("long.wav", true);
    uint32_t c = audio_->playEffect("long.wav");
    ASSERT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    audio_->stopEffect(b);
    EXPECT_TRUE(audio_->isPlaying(a));
    EXPECT_FALSE(audio_->isPlaying(b));
    EXPECT_TRUE(audio_->isPlaying(c));
    audio_->stopAllEffects();
    EXPECT_FALSE(audio_->isPlaying(a));
    EXPECT_FALSE(audio_->isPlaying(c));
}

TEST_F(MixerAudioTest, StoppingAFinishedSoundLeavesTheChannelsNewSoundAlone) {
    uint32_t blip = audio_->playEffect("blip.wav");
    ASSERT_NE(blip, 0u);
    // Sounds play in real time, so this polls for up to 200 * 10 ms = 2 s, ample for a blip of
    // 0.02 s.
    for (int i = 0; i < 200 && audio_->isPlaying(blip); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(audio_->isPlaying(blip));
    // The first free channel is the blip's old one.
    uint32_t music = audio_->playEffect("long.wav", true);
    // The old id now belongs to no sound, although its channel is busy again. Stopping by channel
    // alone would silence the new loop.
    audio_->stopEffect(blip);
    EXPECT_TRUE(audio_->isPlaying(music));
}

TEST_F(MixerAudioTest, MissingOrBrokenFileGivesIdZeroAndOneLogLine) {
    world_.addFile("broken.wav", "not a sound");
    EXPECT_EQ(audio_->playEffect("missing.wav"), 0u);
    // Asked for twice on purpose: each call gives id 0, but the count below allows only one log
    // line.
    EXPECT_EQ(audio_->playEffect("missing.wav"), 0u);
    EXPECT_EQ(audio_->playEffect("broken.wav"), 0u);
    int lines = 0;
    for (auto& l : world_.logs()) lines += l.find("missing.wav") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(world_.logged("cannot decode broken.wav"));
    audio_->playMusic("missing.mp3", true);
    EXPECT_TRUE(world_.logged("music missing.mp3 not found"));
}

TEST_F(MixerAudioTest, AnMp3DecodesOffTheFrameAndAStopBeforeItsDecodeKeepsItSilent) {
    uint32_t stopped = audio_->playEffect("Tap Button.mp3");
    // Looped, so it is still playing when the channels are counted, however long the decode takes.
    uint32_t kept = audio_->playEffect("Tap Button.mp3", true);
    ASSERT_NE(stopped, 0u);
    ASSERT_NE(kept, 0u);
    EXPECT_TRUE(audio_->isPlaying(stopped));  // waiting for its decode counts as playing
    audio_->stopEffect(stopped);
    for (int i = 0; i < 400 && Mix_Playing(-1) == 0; ++i)  // until the decode is done
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Gives the stopped sound time to start by mistake, in case its decode ends after the other
    // one's.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // With -1 SDL_mixer counts all busy channels, so a stopped sound that slipped through would
    // make this 2.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_TRUE(audio_->isPlaying(kept));
    EXPECT_FALSE(audio_->isPlaying(stopped));
    world_.addFile("broken.mp3", "not a sound either");
    ASSERT_NE(audio_->playEffect("broken.mp3"), 0u);  // known bad only once decoded
    for (int i = 0; i < 200 && !world_.logged("cannot decode broken.mp3"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        audio_->playEffect("blip.wav");  // the main thread logs what the decoder found
    }
    EXPECT_TRUE(world_.logged("cannot decode broken.mp3"));
    // Once the decode has failed the file is remembered as bad, so the id is 0 straight away,
    // unlike the first call.
    EXPECT_EQ(audio_->playEffect("broken.mp3"), 0u);
}

// The volume moves on the game thread while a worker decodes and starts the
// sound: the sound starts at whichever volume was set last.
TEST_F(MixerAudioTest, AVolumeSetWhileASoundDecodesIsTheOneItStartsAt) {
    ASSERT_NE(audio_->playEffect("Tap Button.mp3", true), 0u);
    for (int i = 0; i < 10000 && Mix_Playing(-1) == 0; ++i) {
        audio_->setEffectsVolume(i % 2 ? 0.9f : 0.1f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    audio_->setEffectsVolume(0.25f);
    ASSERT_EQ(Mix_Playing(-1), 1);
    for (int ch = 0; ch < plat::MixerAudio::kChannels; ++ch) {
        if (Mix_Playing(ch)) {
            EXPECT_EQ(Mix_Volume(ch, -1), 32) << "channel " << ch;
        }
    }
    EXPECT_FLOAT_EQ(audio_->effectsVolume(), 0.25f);
}

namespace {

// Every sound a long session plays once would otherwise stay decoded for good.
TEST_F(MixerAudioTest, DecodedSoundsOverTheBudgetGoLeastRecentlyPlayedFirstButNeverWhileSounding) {
    world_.addFile("other.wav", wav(1));
    const size_t second = 44100 * 4;  // bytes of a decoded second: 16-bit stereo at 44.1 kHz
    uint32_t looping = audio_->playEffect("long.wav", true);
    audio_->stopEffect(audio_->playEffect("other.wav"));
    audio_->stopEffect(audio_->playEffect("blip.wav"));
    audio_->setChunkBudget(3 * second + second / 2);  // the looping sound and half a second more
    EXPECT_TRUE(audio_->holdsDecoded("long.wav"));  // sounding, whatever the budget
    EXPECT_FALSE(audio_->holdsDecoded("other.wav"));  // played before the blip
    EXPECT_TRUE(audio_->holdsDecoded("blip.wav"));
    EXPECT_TRUE(audio_->isPlaying(looping));
    audio_->stopEffect(looping);
    audio_->setChunkBudget(0);
    EXPECT_EQ(audio_->chunkBytes(), 0u);
    // Asked for again, a sound let go is decoded again and plays.
    uint32_t again = audio_->playEffect("other.wav", true);
    EXPECT_TRUE(audio_->isPlaying(again));
    EXPECT_TRUE(audio_->holdsDecoded("other.wav"));
    audio_->setChunkBudget(plat::MixerAudio::kDefaultChunkBudget);
}

}  // namespace
