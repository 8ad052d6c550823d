// One call into a static method of the host's Java classes, looked up by class,
// name and signature when it is made. Whatever goes wrong (no such class or
// method, the method throws) costs one log line and leaves no Java exception
// pending; any object the method returns is dropped.
#pragma once
#include <jni.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace android_host {

// args are the method's String parameters, in order. True when the method ran
// and returned normally. Only void and object-returning methods are called.
bool callStaticMethod(JNIEnv* env, const std::string& cls, const std::string& method,
                      const std::string& signature, std::initializer_list<std::string_view> args = {});

}  // namespace android_host
