#include "app/android/native_entries.h"

#include <exception>
#include <functional>
#include <memory>

#include "app/android/java_vm.h"
#include "app/android/jni_host.h"
#include "app/android/local_ref.h"
#include "app/app_delegate.h"
#include "engine/base/log.h"
#include "engine/director/game_thread.h"

namespace android_host {
namespace {

// Nothing may unwind into the VM's frames, and the host must get control back
// with no exception of ours pending.
template <class Fn>
void guarded(JNIEnv* env, const char* entry, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        eng::logLine("host: %s stopped: %s", entry, e.what());
    } catch (...) {
        eng::logLine("host: %s stopped by an unknown error", entry);
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        eng::logLine("host: %s left a Java exception pending; cleared", entry);
    }
}

// The renderer's start comes on the thread that then draws every frame: it
// becomes the game thread. Every other entry touches game state, so it runs
// there: at once when the host calls on that thread, else at the next frame.
void JNICALL nativeInit(JNIEnv* env, jclass, jint width, jint height) {
    guarded(env, "nativeInit", [&] {
        eng::GameThread::shared().bindToThisThread();
        app::entryRendererInit(width, height);
    });
}

// Before nativeInit there is no game thread: the entry would run on the
// host's thread, before the game exists. It waits for the first frame instead.
void toGameThread(const char* entry, std::function<void()> fn) {
    auto& g = eng::GameThread::shared();
    if (g.bound()) {
        g.runOrPost(std::move(fn));
        return;
    }
    eng::logLine("host: %s came before nativeInit; it waits for the game's first frame", entry);
    g.post(std::move(fn));
}

void onGameThread(const char* name, void (*entry)()) {
    toGameThread(name, [entry] {
        try {
            entry();
        } catch (const std::exception& e) {
            eng::logLine("host: an entry handed to the game thread stopped: %s", e.what());
        }
    });
}

void JNICALL scaleMyView(JNIEnv* env, jclass, jstring value) {
    guarded(env, "ScaleMyView", [&] {
        if (!value) {
            eng::logLine("host: ScaleMyView without a value; ignored");
            return;
        }
        const char* chars = env->GetStringUTFChars(value, nullptr);
        if (!chars) {
            eng::logLine("host: no memory to read the ScaleMyView value; ignored");
            return;
        }
        std::string text = chars;
        env->ReleaseStringUTFChars(value, chars);
        toGameThread("ScaleMyView", [text] { app::entryScaleMyView(text); });
    });
}

void JNICALL saveShareCallback(JNIEnv* env, jclass) {
    guarded(env, "saveShareCallback", [] { onGameThread("saveShareCallback", app::entrySaveShareCallback); });
}
void JNICALL adAvailable(JNIEnv* env, jclass) {
    guarded(env, "isAdColonyAdAvailable", [] { onGameThread("isAdColonyAdAvailable", app::entryAdColonyAdAvailable); });
}
void JNICALL videoShown(JNIEnv* env, jclass) {
    guarded(env, "AdColonyVideoShown", [] { onGameThread("AdColonyVideoShown", app::entryAdColonyVideoShown); });
}

const JNINativeMethod kNatives[] = {
    {const_cast<char*>("nativeInit"), const_cast<char*>("(II)V"), reinterpret_cast<void*>(nativeInit)},
    {const_cast<char*>("ScaleMyView"), const_cast<char*>("(Ljava/lang/String;)V"),
     reinterpret_cast<void*>(scaleMyView)},
    {const_cast<char*>("saveShareCallback"), const_cast<char*>("()V"), reinterpret_cast<void*>(saveShareCallback)},
    {const_cast<char*>("isAdColonyAdAvailable"), const_cast<char*>("()V"), reinterpret_cast<void*>(adAvailable)},
    {const_cast<char*>("AdColonyVideoShown"), const_cast<char*>("()V"), reinterpret_cast<void*>(videoShown)},
};

}  // namespace

bool registerGameNatives(JNIEnv* env, const std::string& bridgeClass) {
    LocalRef<jclass> bridge(env, env->FindClass(bridgeClass.c_str()));
    if (!bridge) {
        env->ExceptionClear();
        eng::logLine("host: no bridge class %s; the host cannot call into the game", bridgeClass.c_str());
        return false;
    }
    // One at a time: RegisterNatives binds none of a batch if one is missing.
    std::string missing;
    for (const JNINativeMethod& m : kNatives) {
        if (env->RegisterNatives(bridge.get(), &m, 1) == JNI_OK) continue;
        env->ExceptionClear();
        missing += missing.empty() ? "" : ", ";
        missing += std::string(m.name) + " " + m.signature;
    }
    if (!missing.empty())
        eng::logLine("host: %s declares no native %s; left unbound", bridgeClass.c_str(), missing.c_str());
    return missing.empty();
}

}  // namespace android_host

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    using namespace android_host;
    keepJavaVm(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK || !env) {
        eng::logLine("host: the Java VM offers no JNI 1.4 environment; the game cannot reach the host");
        return JNI_VERSION_1_4;
    }
    HostClasses classes = HostClasses::fromBuild();
    registerGameNatives(env, classes.bridge);
    app::installHost(std::make_unique<JniHost>(classes));
    if (env->ExceptionCheck()) env->ExceptionClear();
    return JNI_VERSION_1_4;
}
