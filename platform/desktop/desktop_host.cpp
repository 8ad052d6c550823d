#include "platform/desktop/desktop_host.h"

#include <cstdlib>
#include <filesystem>
#include <ctime>

#include "engine/base/log.h"
#include "engine/data/file_finder.h"
#include "engine/director/director.h"
#include "platform/desktop/locale_language.h"
#include "platform/desktop/picture_share.h"

namespace plat {

DesktopHost::DesktopHost(std::string languageOverride, std::string picturesFolder)
    : language_(std::move(languageOverride)), pictures_(std::move(picturesFolder)) {}

std::string DesktopHost::deviceLanguage() {
    if (!language_.empty()) return language_;
    return localeLanguage([](const char* n) { return std::getenv(n); });
}

void DesktopHost::call(const std::string& name, const std::optional<std::string>& arg) {
    const std::string a = arg.value_or("");
    const std::string picture = a.empty() ? "Image_Save.png" : a;
    // The game keeps its picture first and opens the sheet only past the
    // grown-up's gate; a sheet asked for alone still keeps the picture.
    if (name == "keepPicture") {
        share(picture);
        keptForSheet_ = true;
    } else if (name == "Open_Share_Sheet") {
        if (!keptForSheet_) share(picture);
        keptForSheet_ = false;
        if (sheet_) sheet_();
    } else if (name == "setTrackerWithTrackingId") eng::logLine("analytics (not sent): tracking id %s", a.c_str());
    else if (name == "sendScreen") eng::logLine("analytics (not sent): screen %s", a.c_str());
    else if (name == "My_LanguageCodeIs") eng::logLine("host: language %s", a.c_str());
    else if (name == "ShowFullScreenAd") eng::logLine("host: no advertisements on the desktop");
    // The promotion button and getInstance have nothing to do here.
}

void DesktopHost::messageBox(const std::string& title, const std::string& text) {
    eng::logLine("host message: %s: %s", title.c_str(), text.c_str());
}

void DesktopHost::share(const std::string& file) {
    auto source = eng::FileFinder::shared().writablePath(file);
    if (!source) {
        eng::logLine("share: refused picture name %s", file.c_str());
        return;
    }
    const std::string folder = sharedPicturesFolder(pictures_, [](const char* n) { return std::getenv(n); });
    const std::string stamp = stamp_ ? stamp_() : pictureStamp(std::time(nullptr));
    std::optional<std::string> kept;
    if (folder.empty()) eng::logLine("share: this account has no home folder to keep pictures in; not kept");
    else kept = keepSharedPicture(*source, folder, stamp);
    if (kept) {
        if (kept_) kept_(*kept);
    } else if (std::error_code ec; std::filesystem::exists(*source, ec)) {
        // A picture there was to keep, and it is lost: the trace says so as for any file.
        eng::Director::get().notifyFileFailed(folder + "/Moonpetal Glow " + stamp + ".png");
    }
}

}  // namespace plat
