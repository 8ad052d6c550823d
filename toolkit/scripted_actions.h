// Actions the phases put into their sequences: change a sprite's picture, play
// a voice line cut to a length, change a node's draw order. Each acts when it
// starts (the sound action also when it stops); nothing happens while it runs.
#pragma once
#include <cstdint>
#include <string>

#include "engine/actions/action.h"

class ImageChange : public eng::FiniteTimeAction {
public:
    // The picture changes at the end of the delay (at once without one).
    // Nothing is returned for an empty file name.
    static eng::Ptr<ImageChange> create(const std::string& file, float delay);
    static eng::Ptr<ImageChange> create(const std::string& file);
    const char* typeName() const override { return "ImageChange"; }
    void startWithTarget(eng::Node* target) override;
    void update(float) override {}
    eng::Ptr<eng::Action> clone() const override;
    const std::string& getFileName() const { return file_; }

private:
    ImageChange(std::string file, float delay) : FiniteTimeAction(delay), file_(std::move(file)) {}
    std::string file_;
};

class SoundAction : public eng::FiniteTimeAction {
public:
    // Plays the file once when it starts and stops it when it stops, so a
    // longer sound is cut at the duration. Nothing is returned for an empty name.
    static eng::Ptr<SoundAction> create(const std::string& file, float duration);
    const char* typeName() const override { return "SoundAction"; }
    void startWithTarget(eng::Node* target) override;
    void stop() override;
    void update(float) override {}
    eng::Ptr<eng::Action> clone() const override;
    // A reversed sound action plays the same sound forwards.
    eng::Ptr<eng::Action> reverse() const override { return clone(); }
    const std::string& getFileName() const { return file_; }
    uint32_t getID() const { return id_; }

private:
    SoundAction(std::string file, float d) : FiniteTimeAction(d), file_(std::move(file)) {}
    std::string file_;
    uint32_t id_ = 0;
    bool playing_ = false;
};

class ZorderChange : public eng::FiniteTimeAction {
public:
    // The value is a 32-bit pattern applied as a signed z-order (-25 stays -25).
    static eng::Ptr<ZorderChange> create(uint32_t z);
    const char* typeName() const override { return "ZorderChange"; }
    void startWithTarget(eng::Node* target) override;
    void update(float) override {}
    eng::Ptr<eng::Action> clone() const override { return create(z_); }
    uint32_t getFileName() const { return z_; }

private:
    explicit ZorderChange(uint32_t z) : FiniteTimeAction(0), z_(z) {}
    uint32_t z_;
};
