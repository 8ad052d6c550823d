/*
 * Carries one static Java call from lookup to cleanup. callStaticMethod clears any leftover
 * exception, refuses return types it cannot handle, finds the class and method, builds the Java
 * strings and then calls. A step that fails logs and returns false with no exception left pending,
 * and LocalRef frees the references on each way out.
 */
#include "app/android/static_call.h"

#include <vector>

#include "app/android/java_string.h"
#include "app/android/local_ref.h"
#include "engine/base/log.h"

namespace android_host {
namespace {
// Gives the character after ')': 'V' for "(Ljava/lang/String;)V", 'L' for an object, and '?' when
// nothing follows, which the caller refuses.
char returnKind(const std::string& signature) {
    size_t close = signature.find(')');
    return close == std::string::npos || close + 1 >= signature.size() ? '?' : signature[close + 1];
}
}  // namespace

bool callStaticMethod(JNIEnv* env, const std::string& cls, const std::string& method,
                      const std::string& signature, std::initializer_list<std::string_view> args) {
    // A lookup with an exception already pending is undefined; nothing of ours
    // should leave one, but the game thread must survive whoever did.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        eng::logLine("host: a Java exception was pending before %s.%s; cleared", cls.c_str(), method.c_str());
    }
    char kind = returnKind(signature);
    // Only the void and object call forms are used below, and an array counts as an object. A
    // primitive result such as 'I' would need a call form of its own.
    if (kind != 'V' && kind != 'L' && kind != '[') {
        eng::logLine("host: %s.%s %s returns a value the game cannot take; skipped", cls.c_str(),
                     method.c_str(), signature.c_str());
        return false;
    }
    LocalRef<jclass> c(env, env->FindClass(cls.c_str()));
    if (!c) {
        env->ExceptionClear();
        eng::logLine("host: no Java class %s; %s skipped", cls.c_str(), method.c_str());
        return false;
    }
    jmethodID m = env->GetStaticMethodID(c.get(), method.c_str(), signature.c_str());
    if (!m) {
        env->ExceptionClear();
        eng::logLine("host: %s has no static %s %s; skipped", cls.c_str(), method.c_str(), signature.c_str());
        return false;
    }

    std::vector<LocalRef<jstring>> strings;
    std::vector<jvalue> values;
    strings.reserve(args.size());
    values.reserve(args.size());
    for (std::string_view a : args) {
        // strings owns the references while values only copies the handles, so strings must
        // outlive the Java call.
        strings.emplace_back(env, newJavaString(env, a));
        if (!strings.back()) {
            eng::logLine("host: no memory for the argument of %s.%s; skipped", cls.c_str(), method.c_str());
            return false;
        }
        jvalue v;
        v.l = strings.back().get();
        values.push_back(v);
    }

    if (kind == 'V') {
        env->CallStaticVoidMethodA(c.get(), m, values.data());
    } else {
        // The reference is freed at the end of this block, before the exception check;
        // DeleteLocalRef is one of the few JNI functions allowed with an exception pending.
        LocalRef<jobject> dropped(env, env->CallStaticObjectMethodA(c.get(), m, values.data()));
    }
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        eng::logLine("host: %s.%s threw; the exception was cleared", cls.c_str(), method.c_str());
        // False does not mean nothing happened: the method may have done part of its work before
        // it threw.
        return false;
    }
    return true;
}

}  // namespace android_host
