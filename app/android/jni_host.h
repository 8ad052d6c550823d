// The Android host: each of the game's host calls becomes a call to a static
// Java method of one of the host's classes, through the Java VM the host
// loaded the game into. A call that finds no method does nothing.
#pragma once
#include <optional>
#include <string>

#include "app/android/host_classes.h"
#include "app/host.h"

namespace android_host {

class JniHost : public app::Host {
public:
    explicit JniHost(HostClasses classes = HostClasses::fromBuild());

    void call(const std::string& name, const std::optional<std::string>& arg) override;
    // The activity's showMessageBox(title, text), if it has one.
    void messageBox(const std::string& title, const std::string& text) override;
    std::string deviceLanguage() override;

    const HostClasses& classes() const { return classes_; }

private:
    HostClasses classes_;
};

}  // namespace android_host
