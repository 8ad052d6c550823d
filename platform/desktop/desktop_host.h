// The game's host on a family computer: nothing goes over the network.
// Analytics go to the log, advertisements and promotions do nothing, and a
// shared picture is kept in the user's pictures folder.
#pragma once
#include <functional>
#include <string>

#include "app/host.h"

namespace plat {

class DesktopHost : public app::Host {
public:
    // languageOverride: --lang (empty: the locale's). picturesFolder: where shared
    // pictures go (empty: the XDG pictures folder's "Moonpetal Glow").
    explicit DesktopHost(std::string languageOverride = {}, std::string picturesFolder = {});
    void call(const std::string& name, const std::optional<std::string>& arg) override;
    void messageBox(const std::string& title, const std::string& text) override;
    std::string deviceLanguage() override;

    // The moment a kept picture is named after (default: local time now).
    void setPictureStamp(std::function<std::string()> stamp) { stamp_ = std::move(stamp); }
    // Told the path of every picture kept.
    void setOnPictureKept(std::function<void(const std::string& path)> kept) { kept_ = std::move(kept); }
    // Told when the game opens the share sheet for the picture last kept.
    void setOnShareSheet(std::function<void()> sheet) { sheet_ = std::move(sheet); }

private:
    void share(const std::string& file);
    std::string language_;
    std::string pictures_;
    std::function<std::string()> stamp_;
    std::function<void(const std::string&)> kept_;
    std::function<void()> sheet_;
    bool keptForSheet_ = false;
};

}  // namespace plat
