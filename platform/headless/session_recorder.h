// --record: the session's touches and back-key presses written as a --script
// file that replays it, each at the time of the frame it was delivered in.
#pragma once
#include <cstdio>
#include <string>

#include "engine/math/geometry.h"

namespace plat {

class SessionRecorder {
public:
    SessionRecorder() = default;
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // False (with a log line) when the file cannot be created.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    void touch(double t, const char* what, eng::Vec2 p);  // "down", "move", "up"
    void back(double t);
    // Ends the script with a quit after the last frame drawn, so a replay stops
    // there too. False (logged once) when any of the recording was lost.
    bool finish(double lastFrame);
    bool failed() const { return failed_; }

private:
    void line(const std::string& s);
    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
};

// A coordinate with at most three decimals and no trailing zeros.
std::string formatCoord(float v);

}  // namespace plat
