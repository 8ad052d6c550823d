// The entries the host's Java code calls: the library load, and the native
// methods of the bridge class (renderer initialisation, the view-scale
// request, the share and advertisement callbacks).
#pragma once
#include <jni.h>

#include <string>

// Keeps the VM, registers the bridge's natives, installs the Android host;
// reports JNI 1.4 and never leaves an exception pending.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace android_host {

// Binds the game's entries to the native methods the bridge class declares.
// A missing class or native costs one log line; the others are still bound.
// True when all were bound.
bool registerGameNatives(JNIEnv* env, const std::string& bridgeClass);

}  // namespace android_host
