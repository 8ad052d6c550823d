// One Java VM for the whole run (a process can only ever make one), with the
// host stand-ins on its class path and the game's library loaded the way the
// host loads it. The VM runs with -Xcheck:jni, and everything it prints is
// kept so tests can require that it warned about nothing.
#pragma once
#include <jni.h>

#include <string>
#include <vector>

namespace jvm {

JNIEnv* env();
// Whether loading the library left the Android host installed.
bool hostInstalledOnLoad();

// The stand-ins' calls since the last take, as "role.method:argument".
std::vector<std::string> takeCalls();
// What the VM printed since the last take (checked-JNI warnings among it).
std::string takeVmOutput();
// Makes every stand-in method throw after recording its call.
void setStandInsFailing(bool failing);
// Locale.setDefault(new Locale(language)); returns the previous language.
std::string setDefaultLocale(const std::string& language);
int javaThreadCount();
// JNI local references alive on all threads (counted through JVMTI).
long liveLocalRefs();

// Calls a static void method of the configured bridge class, as the host would.
void callBridge(const char* method, const char* signature, ...);
// A Java exception left pending by the last JNI call (cleared), as its text.
std::string pendingException();

}  // namespace jvm

// Log lines written while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture();
    ~LogCapture();
    size_t count(const std::string& part) const;
};
