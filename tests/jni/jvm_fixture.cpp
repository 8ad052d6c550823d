#include "tests/jni/jvm_fixture.h"

#include <gtest/gtest.h>
#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <utility>

#include "app/android/host_classes.h"
#include "app/android/jni_host.h"
#include "app/host.h"
#include "engine/base/log.h"

namespace jvm {
namespace {
JavaVM* vm = nullptr;
JNIEnv* mainEnv = nullptr;
// Noted once, right after loading, because the fixtures replace the installed host later.
bool installedOnLoad = false;
std::mutex outputMutex;
std::string output;

// The VM calls this in place of vfprintf, possibly from its own threads, hence the lock. A va_list
// can be walked only once, so the kept text is formatted from a copy. Text beyond 4,095 characters
// is cut in the kept copy but still printed whole.
jint JNICALL keepVmOutput(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char buf[4096];
    std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    {
        std::lock_guard<std::mutex> lock(outputMutex);
        output += buf;
    }
    return std::vfprintf(stream ? stream : stderr, format, args);
}

// Returns a new local reference that the caller must delete, or null after recording a test
// failure. Building the message also clears the exception the failed lookup raised.
jclass recorder() {
    jclass c = mainEnv->FindClass("org/moonpetal/glow/testing/Recorder");
    if (!c) ADD_FAILURE() << "stand-ins missing: " << pendingException();
    return c;
}

class VmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The options hold a bare pointer into this string, so it has to live until the VM has
        // been created.
        std::string classPath = std::string("-Djava.class.path=") + MPG_STAND_INS_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(keepVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = jint(std::size(options));
        args.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&mainEnv), &args), JNI_OK);

        jclass rec = recorder();
        ASSERT_NE(rec, nullptr);
        jmethodID load = mainEnv->GetStaticMethodID(rec, "load", "(Ljava/lang/String;)V");
        jstring path = mainEnv->NewStringUTF(MPG_JNI_LIBRARY);
        mainEnv->CallStaticVoidMethod(rec, load, path);
        ASSERT_EQ(pendingException(), "") << "loading " << MPG_JNI_LIBRARY;
        mainEnv->DeleteLocalRef(path);
        mainEnv->DeleteLocalRef(rec);
        installedOnLoad = dynamic_cast<android_host::JniHost*>(&app::host()) != nullptr;
    }
    // The host goes first, so that no JniHost stays installed once its VM is gone.
    void TearDown() override {
        app::installHost(nullptr);
        if (vm) vm->DestroyJavaVM();
        vm = nullptr;
    }
};

// Registered during static initialisation, before the tests run; gtest takes ownership of the
// object and deletes it.
[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new VmEnvironment);
}  // namespace

JNIEnv* env() { return mainEnv; }
bool hostInstalledOnLoad() { return installedOnLoad; }

// The exception is cleared before anything else, since most JNI functions may not be called while
// one is pending. toString may throw in its turn: then the text stays "exception" and the second
// clear removes the new one.
std::string pendingException() {
    jthrowable t = mainEnv->ExceptionOccurred();
    if (!t) return "";
    mainEnv->ExceptionClear();
    jclass throwable = mainEnv->FindClass("java/lang/Throwable");
    jmethodID toString = mainEnv->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(mainEnv->CallObjectMethod(t, toString));
    std::string out = "exception";
    if (text) {
        const char* chars = mainEnv->GetStringUTFChars(text, nullptr);
        out = chars;
        mainEnv->ReleaseStringUTFChars(text, chars);
        mainEnv->DeleteLocalRef(text);
    }
    mainEnv->ExceptionClear();
    mainEnv->DeleteLocalRef(throwable);
    mainEnv->DeleteLocalRef(t);
    return out;
}

// Fetches bytes, not a String, so that modified UTF-8 does not enter into the tests' comparisons.
std::vector<std::string> takeCalls() {
    jclass rec = recorder();
    jmethodID take = mainEnv->GetStaticMethodID(rec, "take", "()[B");
    auto bytes = static_cast<jbyteArray>(mainEnv->CallStaticObjectMethod(rec, take));
    EXPECT_EQ(pendingException(), "");
    std::string all(size_t(mainEnv->GetArrayLength(bytes)), '\0');
    mainEnv->GetByteArrayRegion(bytes, 0, jsize(all.size()), reinterpret_cast<jbyte*>(all.data()));
    mainEnv->DeleteLocalRef(bytes);
    mainEnv->DeleteLocalRef(rec);
    std::vector<std::string> lines;
    // Newlines separate the records and do not end them: "a\nb" gives "a" and "b", while "a\n"
    // would give "a" and an empty record. An empty text gives no records at all.
    for (size_t start = 0; !all.empty() && start <= all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        lines.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string takeVmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    return std::exchange(output, {});
}

void setStandInsFailing(bool failing) {
    jclass rec = recorder();
    jfieldID f = mainEnv->GetStaticFieldID(rec, "failing", "Z");
    mainEnv->SetStaticBooleanField(rec, f, failing ? JNI_TRUE : JNI_FALSE);
    mainEnv->DeleteLocalRef(rec);
}

// The result holds the language alone, so passing it back later does not restore a country or
// variant.
std::string setDefaultLocale(const std::string& language) {
    jclass locale = mainEnv->FindClass("java/util/Locale");
    jmethodID getDefault = mainEnv->GetStaticMethodID(locale, "getDefault", "()Ljava/util/Locale;");
    jmethodID getLanguage = mainEnv->GetMethodID(locale, "getLanguage", "()Ljava/lang/String;");
    jmethodID make = mainEnv->GetMethodID(locale, "<init>", "(Ljava/lang/String;)V");
    jmethodID setDefault = mainEnv->GetStaticMethodID(locale, "setDefault", "(Ljava/util/Locale;)V");
    jobject old = mainEnv->CallStaticObjectMethod(locale, getDefault);
    EXPECT_EQ(pendingException(), "");
    auto oldLang = static_cast<jstring>(mainEnv->CallObjectMethod(old, getLanguage));
    EXPECT_EQ(pendingException(), "");
    const char* chars = mainEnv->GetStringUTFChars(oldLang, nullptr);
    std::string previous = chars;
    mainEnv->ReleaseStringUTFChars(oldLang, chars);
    jstring lang = mainEnv->NewStringUTF(language.c_str());
    jobject next = mainEnv->NewObject(locale, make, lang);
    EXPECT_EQ(pendingException(), "");
    mainEnv->CallStaticVoidMethod(locale, setDefault, next);
    EXPECT_EQ(pendingException(), "");
    for (jobject r : {jobject(locale), old, jobject(oldLang), jobject(lang), next}) mainEnv->DeleteLocalRef(r);
    return previous;
}

jint JNICALL countLocal(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong, jlong, jlong*,
                       jlong*, jint, void* count) {
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) ++*static_cast<long*>(count);
    return 0;  // roots only: no need to walk the heap behind them
}

// The total covers references the tests did not make, so compare two readings and do not rely on
// one. The JVMTI environment is obtained once and reused; without it the test fails and the result
// is -1.
long liveLocalRefs() {
    static jvmtiEnv* ti = [] {
        jvmtiEnv* e = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&e), JVMTI_VERSION_1_2) != JNI_OK) return e;
        jvmtiCapabilities caps{};
        caps.can_tag_objects = 1;
        if (e->AddCapabilities(&caps) != JVMTI_ERROR_NONE) e = nullptr;
        return e;
    }();
    if (!ti) {
        ADD_FAILURE() << "the VM offers no JVMTI to count references with";
        return -1;
    }
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = countLocal;
    long count = 0;
    // With no starting object the walk begins at the heap roots, and JNI local references are
    // among them.
    EXPECT_EQ(ti->FollowReferences(0, nullptr, nullptr, &callbacks, &count), JVMTI_ERROR_NONE);
    return count;
}

int javaThreadCount() {
    jclass thread = mainEnv->FindClass("java/lang/Thread");
    jmethodID count = mainEnv->GetStaticMethodID(thread, "activeCount", "()I");
    jint n = mainEnv->CallStaticIntMethod(thread, count);
    EXPECT_EQ(pendingException(), "");
    mainEnv->DeleteLocalRef(thread);
    return n;
}

// The arguments pass unchecked into the JNI call, so their types must match the signature, hence
// jint(720) in the callers. An exception thrown by the method stays pending for the caller to read
// with pendingException.
void callBridge(const char* method, const char* signature, ...) {
    jclass bridge = mainEnv->FindClass(android_host::HostClasses::fromBuild().bridge.c_str());
    ASSERT_NE(bridge, nullptr) << pendingException();
    jmethodID m = mainEnv->GetStaticMethodID(bridge, method, signature);
    ASSERT_NE(m, nullptr) << pendingException();
    va_list args;
    va_start(args, signature);
    mainEnv->CallStaticVoidMethodV(bridge, m, args);
    va_end(args);
    mainEnv->DeleteLocalRef(bridge);
}

}  // namespace jvm

// The sink holds this object's address, so it must not be copied or moved while it lives. Use one
// at a time: a second takes over the sink, and its destructor clears it for both.
LogCapture::LogCapture() {
    eng::setLogSink([this](const std::string& s) { lines.push_back(s); });
}
LogCapture::~LogCapture() { eng::setLogSink(nullptr); }

// Counts lines that contain the text, not occurrences: a line with it twice adds one.
size_t LogCapture::count(const std::string& part) const {
    size_t n = 0;
    for (auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
}
