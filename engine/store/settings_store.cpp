/*
 * Holds bool and int settings in memory and exchanges them with a JSON file as a whole. Opening
 * replaces the values with those the file yields, setters change memory only, and flush writes the
 * complete map back. An empty path marks a session-only store, and unsaved_ then holds the reason
 * that flush logs.
 */
#include "engine/store/settings_store.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"

namespace eng {

SettingsStore& SettingsStore::shared() {
    static SettingsStore s;
    return s;
}

void SettingsStore::open(const std::string& dir, const std::string& fileName) {
    // Clearing values and reason first keeps a reopened store from carrying over settings, or an
    // earlier keepUnsaved reason.
    values_.clear();
    unsaved_ = "no folder to save in";
    if (dir.empty()) {
        path_.clear();
        return;
    }
    path_ = dir + "/" + fileName;
    // A settings file is a few hundred bytes: anything far larger is not ours.
    auto bytes = FileFinder::readFile(path_, kMaxSettingsBytes);
    if (!bytes) return;
    // The final false turns parse exceptions off; bad text comes back as a discarded value, tested
    // next.
    nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        logLine("settings: %s is damaged; starting from defaults (the file is kept until the next save)",
                path_.c_str());
        return;
    }
    for (auto& [k, v] : j.items()) {
        if (v.is_boolean()) values_[k] = v.get<bool>();
        else if (v.is_number_integer()) {
            // An unsigned value past int64 would wrap to a small negative one.
            bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                                               : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
            // Both int limits are accepted: 2147483647 is stored, while 2147483648 is logged and
            // skipped without affecting other keys.
            if (fits) values_[k] = int(v.get<int64_t>());
            else logLine("settings: value of \"%s\" out of range; ignored", k.c_str());
        } else {
            logLine("settings: value of \"%s\" is not a bool or an int; ignored", k.c_str());
        }
    }
}

// Types convert on reading: a stored 7 reads as true here, and a stored true reads as 1 in getInt.
// The default is used only for an absent key.
bool SettingsStore::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return std::get<int>(it->second) != 0;
}

int SettingsStore::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return std::get<bool>(it->second) ? 1 : 0;
}

void SettingsStore::setBool(const std::string& key, bool v) {
    // Stored before the listener runs, so a listener that reads the key back sees the new value.
    values_[key] = v;
    if (onWrite) onWrite(key, v);
}

void SettingsStore::setInt(const std::string& key, int v) {
    values_[key] = v;
    if (onWrite) onWrite(key, v);
}

// Keeps the values in memory; a later open with a folder makes the store savable again.
void SettingsStore::keepUnsaved(const std::string& why) {
    path_.clear();
    unsaved_ = why;
}

bool SettingsStore::flush() {
    // Called ahead of the path and size checks, so listeners also hear of flushes that save
    // nothing.
    if (onFlush) onFlush();
    if (path_.empty()) {
        logLine("settings: not saved (%s)", unsaved_.c_str());
        return false;
    }
    // Starting from an object makes an empty store write {} and not null, which open would report
    // as damaged.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values_) {
        if (auto* b = std::get_if<bool>(&v)) j[k] = *b;
        else j[k] = std::get<int>(v);
    }
    std::string text = j.dump(2) + "\n";
    // What the next start could not read back would lose every setting: the old file stays.
    if (text.size() > kMaxSettingsBytes) {
        logLine("settings: %zu bytes is over the %zu-byte limit the game reads; not saved, %s kept", text.size(),
                kMaxSettingsBytes, path_.c_str());
        return false;
    }
    return FileFinder::writeFileAtomic(path_, text.data(), text.size());
}

}  // namespace eng
