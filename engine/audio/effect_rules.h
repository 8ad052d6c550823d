// Which sound effects may sound together. Every effect the game starts goes
// through here: one voice line at a time, at most three of one sound at once,
// and a stop that spares a voice line still being said. Lengths and which
// sounds are voice lines come from a sound table in the assets.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class EffectRules {
public:
    static constexpr int kSameAtOnce = 3;
    static constexpr const char* kTable = "SoundLengths.plist";

    static EffectRules& shared();

    // The table: {"voice": {file: seconds}, "effects": {file: seconds}}. Read on
    // first use; a missing or broken table is logged and every sound counts as
    // an effect of no known length.
    void loadTable(const std::string& file = kTable);
    void setSound(const std::string& file, float seconds, bool voice);

    // Plays through the installed engine; 0 when the rules hold it back: a voice
    // line while another is being said, or a fourth copy of one sound.
    uint32_t play(const std::string& file, bool loop = false);
    void stop(uint32_t id);
    // Stops the tools' and bursts' sounds; a voice line being said plays on.
    // With no line sounding this is the engine's own stop of all.
    void stopAllButVoice();
    // Stops everything, voice lines too: the cut made before a closing line.
    void stopAll();

    bool isVoice(const std::string& file);
    bool voiceSounding();
    // Forgets what is sounding (a new engine was installed); the table stays.
    void forget() { sounding_.clear(); }

private:
    struct Info {
        float seconds = 0;
        bool voice = false;
    };
    struct Sounding {
        uint32_t id;
        std::string file;
        double until;  // director time; loops last until stopped
        bool voice;
    };
    const Info* info(const std::string& file);
    void prune();

    bool loaded_ = false;
    std::unordered_map<std::string, Info> table_;
    std::vector<Sounding> sounding_;
};

}  // namespace eng
