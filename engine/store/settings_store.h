// The persistent key-value settings store (bool and int by key). It lives in
// a small JSON file in the writable folder, replaced atomically on flush, so
// an interrupted write never loses the previous settings. A damaged file reads
// as empty (with a log line) and is left alone until the next flush.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
public:
    static SettingsStore& shared();
    static constexpr size_t kMaxSettingsBytes = 1 << 20;

    // Reads the file in `dir` (the writable folder); missing means empty, and
    // no folder at all ("") means empty and unsaved.
    void open(const std::string& dir, const std::string& fileName = "settings.json");

    bool getBool(const std::string& key, bool def = false) const;
    int getInt(const std::string& key, int def = 0) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    void setBool(const std::string& key, bool v);
    void setInt(const std::string& key, int v);
    // From now on values live for this session only; each flush says why
    // (another game holds the folder, there is no safe folder).
    void keepUnsaved(const std::string& why);
    // Writes all values; false (with a log line) when the file cannot be written.
    bool flush();
    const std::string& path() const { return path_; }

    // The trace listens to writes: key with value, or "" for a flush.
    std::function<void(const std::string& key, const std::variant<bool, int>& v)> onWrite;
    std::function<void()> onFlush;

private:
    std::string path_;
    std::string unsaved_ = "no folder to save in";
    std::map<std::string, std::variant<bool, int>> values_;
};

}  // namespace eng
