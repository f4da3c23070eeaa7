/*
 * Calls static Java methods by name and turns failures into plain fallback values. Each public
 * method names its target in a HostMethod and passes a lambda to callHost, directly or through
 * callVoid, callBool, callInt, callText or callWithText. callHost gets the thread's environment,
 * opens a local frame, looks the method up, runs the lambda, clears an exception and closes the
 * frame. The only state shared between threads is the VM pointer, so setJavaVM must come first;
 * until then the calls give their fallbacks.
 */
#include "bridge/jni/ClientAndroid.h"

#include <optional>
#include <vector>

#include "bridge/TextCodec.h"
#include "engine/platform/Log.h"

namespace {

// Class names use slashes because FindClass expects that form, not the dotted one.
constexpr const char* kActivity = "quorvane/AppActivity";
constexpr const char* kNotifications = "quorvane/UnityNotificationManager";
constexpr const char* kAnalytics = "quorvane/UMeng";

// Local references one call may hold at once: the class, up to two strings, the result.
constexpr jint kLocalsPerCall = 8;

// Written by setJavaVM, read by currentEnv and again when an attached thread ends.
JavaVM* javaVM = nullptr;

// Target of one call. The signature is a JNI descriptor: "(Ljava/lang/String;I)V" takes a String
// and an int and returns nothing. It must agree with the CallStatic...Method variant and the
// arguments used in the lambda, since the C++ compiler cannot check that.
struct HostMethod {
    const char* cls;
    const char* name;
    const char* signature;
};

// Tells whether Java had thrown, and leaves the environment usable: most JNI functions must not be
// called while an exception is pending.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

// Looks the method up and runs `invoke(env, cls, method)` inside a local frame, so every
// reference made for the call (class, arguments, result) is released when it returns.
// `invoke` gives nothing when it could not make its arguments.
template <typename R, typename Invoke>
R callHost(const HostMethod& m, R fallback, Invoke&& invoke) {
    JNIEnv* env = ClientAndroid::currentEnv();
    if (env == nullptr) {
        return fallback;
    }
    // A failed push leaves an OutOfMemoryError pending and opens no frame, so this path clears the
    // error and returns without popping.
    if (env->PushLocalFrame(kLocalsPerCall) != JNI_OK) {
        clearPendingException(env);
        return fallback;
    }
    R result = fallback;
    jclass cls = env->FindClass(m.cls);
    // After a failed FindClass an exception is pending and there is no class to ask, so the method
    // lookup is skipped and both failures end in the same branch.
    jmethodID method = cls != nullptr ? env->GetStaticMethodID(cls, m.name, m.signature) : nullptr;
    if (method == nullptr) {
        clearPendingException(env);
        engine::Log::debug("[jni] host lacks %s.%s%s", m.cls, m.name, m.signature);
    } else {
        std::optional<R> answer = invoke(env, cls, method);
        // The exception is checked before the answer because the value returned by a Java method
        // that threw means nothing. A string that could not be made also lands here, as its error
        // is still pending.
        if (clearPendingException(env)) {
            engine::Log::debug("[jni] %s.%s threw", m.cls, m.name);
        } else if (answer) {
            result = *answer;
        }
    }
    // Passing null carries no reference out of the frame. The result must therefore be a plain C++
    // value by now, which is why texts are converted inside the lambda.
    env->PopLocalFrame(nullptr);
    return result;
}

// Java strings of the arguments; empty when one could not be made.
std::optional<std::vector<jstring>> javaStrings(JNIEnv* env, std::initializer_list<std::string> texts) {
    std::vector<jstring> strings;
    for (const std::string& text : texts) {
        jstring s = ClientAndroid::toJavaString(env, text);
        // The exception stays pending for callHost to clear, and strings already made are released
        // with its frame.
        if (s == nullptr) {
            return std::nullopt;
        }
        strings.push_back(s);
    }
    return strings;
}

// The bool is a placeholder: callHost needs a value type for its optional, and void cannot be one.
void callVoid(const HostMethod& m) {
    callHost<bool>(m, false, [](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<bool> {
        env->CallStaticVoidMethod(cls, method);
        return true;
    });
}

bool callBool(const HostMethod& m, bool fallback) {
    return callHost<bool>(m, fallback, [](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<bool> {
        return env->CallStaticBooleanMethod(cls, method) != JNI_FALSE;
    });
}

int callInt(const HostMethod& m) {
    return callHost<int>(m, 0, [](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<int> {
        return static_cast<int>(env->CallStaticIntMethod(cls, method));
    });
}

// A method taking one text and returning nothing.
void callWithText(const HostMethod& m, const std::string& text) {
    callHost<bool>(m, false, [&](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<bool> {
        auto args = javaStrings(env, {text});
        if (!args) return std::nullopt;
        env->CallStaticVoidMethod(cls, method, (*args)[0]);
        return true;
    });
}

// Must run inside callHost's frame while the reference is alive. If Java threw, reading the string
// would be a forbidden JNI call, so it returns early; callHost then drops this empty text and uses
// the fallback.
std::string textResult(JNIEnv* env, jobject result) {
    if (env->ExceptionCheck()) {
        return {};
    }
    return ClientAndroid::toUtf8(env, static_cast<jstring>(result));
}

std::string callText(const HostMethod& m) {
    return callHost<std::string>(m, {},
                                 [](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<std::string> {
                                     return textResult(env, env->CallStaticObjectMethod(cls, method));
                                 });
}

// Building a std::string from a null pointer is undefined, so null becomes "" first.
std::string orEmpty(const char* text) { return text != nullptr ? text : ""; }

// A thread the game attached to Java is detached again when it ends, so the VM never waits
// for it or keeps a dead thread.
struct AttachedThread {
    bool attached = false;
    ~AttachedThread() {
        if (attached && javaVM != nullptr) {
            javaVM->DetachCurrentThread();
        }
    }
};

}  // namespace

void ClientAndroid::setJavaVM(JavaVM* vm) { javaVM = vm; }

// An environment belongs to one thread, so it is fetched anew for each call and must not be stored
// or handed to another thread. A thread Java already knows gets its existing environment and is
// not detached by this code.
JNIEnv* ClientAndroid::currentEnv() {
    if (javaVM == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint state = javaVM->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_EDETACHED) {
        // One per thread, built the first time that thread passes here; its destructor runs at
        // thread exit.
        thread_local AttachedThread thread;
        if (javaVM->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) {
            return nullptr;
        }
        // Set only after a successful attach, so a thread that failed to attach is not detached at
        // exit.
        thread.attached = true;
    } else if (state != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

std::string ClientAndroid::toUtf8(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    // Counts UTF-16 units, not characters: a character above U+FFFF counts as 2. GetStringRegion
    // copies that many units into our buffer, so there is nothing to release afterwards.
    const jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return TextCodec::utf16ToUtf8(units);
}

jstring ClientAndroid::toJavaString(JNIEnv* env, const std::string& text) {
    const std::u16string units = TextCodec::utf8ToUtf16(text);
    // The length is passed explicitly, so an embedded NUL survives and no terminator is needed. It
    // counts units, not bytes: "é" is 2 bytes in UTF-8 but 1 unit here.
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

bool ClientAndroid::isScreenOrientationPortrait() {
    // The name is matched letter by letter with the Java method; if it is not found, the answer is
    // portrait.
    return callBool({kActivity, "isScreenOriatationPortrait", "()Z"}, true);
}

void ClientAndroid::urlView(const char* url) {
    callWithText({kActivity, "urlView", "(Ljava/lang/String;)V"}, orEmpty(url));
}

void ClientAndroid::mailTo(const char* address) {
    callWithText({kActivity, "mailTo", "(Ljava/lang/String;)V"}, orEmpty(address));
}

void ClientAndroid::setNotification(const std::string& title, const std::string& text, int delayMs, int id) {
    const HostMethod m{kNotifications, "SetNotification", "(Ljava/lang/String;Ljava/lang/String;II)V"};
    callHost<bool>(m, false, [&](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<bool> {
        auto args = javaStrings(env, {title, text});
        if (!args) return std::nullopt;
        env->CallStaticVoidMethod(cls, method, (*args)[0], (*args)[1], jint{delayMs}, jint{id});
        return true;
    });
}

void ClientAndroid::popChildProtectWindow() { callVoid({kActivity, "popChildProtectWindow", "()V"}); }
void ClientAndroid::showGameAdsPrepare() { callVoid({kActivity, "showGameAdsPrepare", "()V"}); }
void ClientAndroid::showGameAds() { callVoid({kActivity, "showGameAds", "()V"}); }
void ClientAndroid::tryToHideMoreGameIcon() { callVoid({kActivity, "tryToHideMoreGameIcon", "()V"}); }
void ClientAndroid::showBanner() { callVoid({kActivity, "showBanner", "()V"}); }
void ClientAndroid::hideBanner() { callVoid({kActivity, "hideBanner", "()V"}); }
bool ClientAndroid::hasBanner() { return callBool({kActivity, "hasBanner", "()Z"}, false); }
bool ClientAndroid::isDevAdOn() { return callBool({kActivity, "isDevAdOn", "()Z"}, false); }
void ClientAndroid::moreGameIcon() { callVoid({kActivity, "moreGameIcon", "()V"}); }
void ClientAndroid::showExitBoard() { callVoid({kActivity, "showExitGameBoard", "()V"}); }

void ClientAndroid::setScreenDirection(int direction) {
    // An int needs no Java object, so there is no argument step that can fail before the call.
    callHost<bool>({kActivity, "setScreenDic", "(I)V"}, false,
                   [&](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<bool> {
                       env->CallStaticVoidMethod(cls, method, jint{direction});
                       return true;
                   });
}

// The two sizes are required of the host; a host without them reads as 0 rather than crashing.
int ClientAndroid::getScreenWidth() { return callInt({kActivity, "getScreenWidth", "()I"}); }
int ClientAndroid::getScreenHeight() { return callInt({kActivity, "getScreenHeight", "()I"}); }

void ClientAndroid::googleInvite() { callVoid({kActivity, "googleInvite", "()V"}); }
void ClientAndroid::googleRank() { callVoid({kActivity, "googleRank", "()V"}); }

void ClientAndroid::submitLeader(const std::string& boardId, int value) {
    callHost<bool>({kActivity, "submitScore", "(Ljava/lang/String;I)V"}, false,
                   [&](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<bool> {
                       auto args = javaStrings(env, {boardId});
                       if (!args) return std::nullopt;
                       env->CallStaticVoidMethod(cls, method, (*args)[0], jint{value});
                       return true;
                   });
}

void ClientAndroid::onEvent(const std::string& eventId, const std::string& value) {
    callHost<bool>({kAnalytics, "onEvent", "(Ljava/lang/String;Ljava/lang/String;)V"}, false,
                   [&](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<bool> {
                       // Capturing by reference is fine because callHost runs the lambda before it
                       // returns.
                       auto args = javaStrings(env, {eventId, value});
                       if (!args) return std::nullopt;
                       env->CallStaticVoidMethod(cls, method, (*args)[0], (*args)[1]);
                       return true;
                   });
}

void ClientAndroid::startLevel(const std::string& name) {
    callWithText({kAnalytics, "startLevel", "(Ljava/lang/String;)V"}, name);
}

void ClientAndroid::finishLevel(const std::string& name) {
    callWithText({kAnalytics, "finishLevel", "(Ljava/lang/String;)V"}, name);
}

void ClientAndroid::failLevel(const std::string& name) {
    callWithText({kAnalytics, "failLevel", "(Ljava/lang/String;)V"}, name);
}

// "" can mean a missing method, an exception, a null from Java or a text that really is empty;
// callers cannot tell these apart.
std::string ClientAndroid::getUMengOnlineConfig(const std::string& key) {
    const HostMethod m{kAnalytics, "getUMengOnlineConfig", "(Ljava/lang/String;)Ljava/lang/String;"};
    return callHost<std::string>(
        m, {}, [&](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<std::string> {
            auto args = javaStrings(env, {key});
            if (!args) return std::nullopt;
            return textResult(env, env->CallStaticObjectMethod(cls, method, (*args)[0]));
        });
}

std::string ClientAndroid::getBackGroundThemeNames() {
    return callText({kActivity, "getAllBackGroundTheme", "()Ljava/lang/String;"});
}

std::string ClientAndroid::getCardBackThemeNames() {
    return callText({kActivity, "getAllCardBackTheme", "()Ljava/lang/String;"});
}

// false covers both a "no" from Java and a failed call.
bool ClientAndroid::isInstall(const std::string& package) {
    return callHost<bool>({kActivity, "isInstall", "(Ljava/lang/String;)Z"}, false,
                          [&](JNIEnv* env, jclass cls, jmethodID method) -> std::optional<bool> {
                              auto args = javaStrings(env, {package});
                              if (!args) return std::nullopt;
                              return env->CallStaticBooleanMethod(cls, method, (*args)[0]) != JNI_FALSE;
                          });
}

void ClientAndroid::adjustEvent(const char* token) {
    callWithText({kActivity, "adjustEvent", "(Ljava/lang/String;)V"}, orEmpty(token));
}

std::string ClientAndroid::getDeviceLanguage() {
    return callText({kActivity, "getDeviceLanguage", "()Ljava/lang/String;"});
}
