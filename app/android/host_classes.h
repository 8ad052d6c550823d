// The host application's Java classes the game calls, by role, as JNI class
// names ("org/moonpetal/glow/AppActivity"). The build settles the defaults.
#pragma once
#include <string>

namespace android_host {

struct HostClasses {
    std::string activity;      // the host's main activity
    std::string baseActivity;  // the class the main activity extends
    std::string bridge;        // declares the native entries and saves shared pictures
    std::string analytics;

    // The class names this build was configured with.
    static HostClasses fromBuild();
    // Dotted names ("org.moonpetal.glow.AppActivity") turned into JNI's slashed form.
    HostClasses normalized() const;
};

}  // namespace android_host
