// The --trace file: JSON Lines, one event a line, each starting with "t"
// (seconds since launch, three decimals) and "ev".
#pragma once
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace plat {

using Json = nlohmann::ordered_json;

// Seconds with three decimals, as every timestamp of the automation files.
std::string formatSeconds(double t);
// A float rounded to three decimals, so dumps and traces carry no float noise.
double round3(double v);
// One trace line (without the newline): {"t":T,"ev":EV,...fields}.
std::string traceLine(double t, const std::string& ev, const Json& fields = Json::object());

// An automation output (--trace, --record) opened without blocking: a regular
// file or a device (/dev/null), nothing else; nullptr with a log line naming `what`.
std::FILE* openOutput(const std::string& path, const char* what);
// Flushes and closes `f`; false (logged once, `failed` set) when anything written was lost.
bool closeOutput(std::FILE*& f, bool& failed, const std::string& path, const char* what);

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // False (with a log line) when the file cannot be created.
    bool open(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // Where event times come from (the session's clock).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void event(const std::string& ev, const Json& fields = Json::object());
    // False (with one log line) when any of the trace was lost: a full disk,
    // /dev/full, a write error at the close.
    bool close();
    bool failed() const { return failed_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
    std::function<double()> clock_;
};

}  // namespace plat
