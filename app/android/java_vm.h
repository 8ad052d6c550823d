// The Java VM the host loaded the game into, and each thread's way into it.
#pragma once
#include <jni.h>

namespace android_host {

void keepJavaVm(JavaVM* vm);
JavaVM* javaVm();

// This thread's JNI environment. A thread the VM does not know is attached on
// first use and detached again when it ends. nullptr (with a log line) when
// there is no VM or the thread cannot be attached.
JNIEnv* threadEnv();

}  // namespace android_host
