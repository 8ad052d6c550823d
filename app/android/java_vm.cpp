#include "app/android/java_vm.h"

#include <atomic>

#include "engine/base/log.h"

namespace android_host {
namespace {
std::atomic<JavaVM*> kept{nullptr};

// A thread we attached must leave the VM before it ends, or the VM keeps a
// dead thread (and the Android runtime aborts the process).
struct Attachment {
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;

jint attach(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}
}  // namespace

void keepJavaVm(JavaVM* vm) { kept = vm; }
JavaVM* javaVm() { return kept; }

JNIEnv* threadEnv() {
    JavaVM* vm = kept;
    if (!vm) {
        eng::logLine("host: no Java VM has loaded the game; call skipped");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (got == JNI_OK) return env;
    if (got == JNI_EDETACHED && attach(vm, &env) == JNI_OK) {
        attachment.vm = vm;
        return env;
    }
    eng::logLine("host: this thread cannot reach the Java VM (error %d); call skipped", int(got));
    return nullptr;
}

}  // namespace android_host
