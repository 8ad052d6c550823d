/*
 * Settles the names of the Java classes the host calls go to: build macros override the defaults,
 * and fromBuild runs the result through normalized, so a macro may be written with dots or
 * slashes.
 */
#include "app/android/host_classes.h"

#include <algorithm>

#ifndef MPG_ANDROID_ACTIVITY_CLASS
#define MPG_ANDROID_ACTIVITY_CLASS "org/moonpetal/glow/AppActivity"
#endif
#ifndef MPG_ANDROID_BASE_ACTIVITY_CLASS
#define MPG_ANDROID_BASE_ACTIVITY_CLASS "org/moonpetal/glow/HostActivity"
#endif
#ifndef MPG_ANDROID_BRIDGE_CLASS
#define MPG_ANDROID_BRIDGE_CLASS "org/moonpetal/glow/NativeBridge"
#endif
#ifndef MPG_ANDROID_ANALYTICS_CLASS
#define MPG_ANDROID_ANALYTICS_CLASS "org/moonpetal/glow/Analytics"
#endif

namespace android_host {
namespace {
std::string slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}
}  // namespace

HostClasses HostClasses::fromBuild() {
    // All four members are strings filled by position, so this order must match the struct's
    // declaration; a swap would still compile.
    return HostClasses{MPG_ANDROID_ACTIVITY_CLASS, MPG_ANDROID_BASE_ACTIVITY_CLASS, MPG_ANDROID_BRIDGE_CLASS,
                       MPG_ANDROID_ANALYTICS_CLASS}
        .normalized();
}

HostClasses HostClasses::normalized() const {
    return HostClasses{slashed(activity), slashed(baseActivity), slashed(bridge), slashed(analytics)};
}

}  // namespace android_host
