// The library's side of the host: JNI_OnLoad takes the Java VM and installs the phone's host;
// the five entry points are the host's calls into the game. They run on the game thread and
// never let a C++ exception cross into Java.
#include <jni.h>

#include <exception>
#include <memory>

#include "bridge/jni/AndroidHost.h"
#include "bridge/jni/ClientAndroid.h"
#include "engine/platform/Log.h"
#include "host/HostEntryPoints.h"

namespace {

template <typename Body>
void guarded(const char* entry, Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        engine::Log::error("[jni] %s failed: %s", entry, error.what());
    } catch (...) {
        engine::Log::error("[jni] %s failed", entry);
    }
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    ClientAndroid::setJavaVM(vm);
    HostBridge::install(std::make_shared<AndroidHost>());
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_quorvane_AppActivity_switchScreen(JNIEnv* /*env*/, jclass /*cls*/,
                                                              jboolean portrait) {
    guarded("switchScreen", [&] { switchScreen(portrait != JNI_FALSE); });
}

JNIEXPORT void JNICALL Java_quorvane_AppActivity_clickReturnButton(JNIEnv* /*env*/, jclass /*cls*/) {
    guarded("clickReturnButton", [] { clickReturnButton(); });
}

JNIEXPORT void JNICALL Java_quorvane_AppActivity_applyNewTheme(JNIEnv* env, jclass /*cls*/,
                                                               jstring backdropName, jstring cardBackName,
                                                               jstring reportValue) {
    guarded("applyNewTheme", [&] {
        applyNewTheme(ClientAndroid::toUtf8(env, backdropName), ClientAndroid::toUtf8(env, cardBackName),
                      ClientAndroid::toUtf8(env, reportValue));
    });
}

JNIEXPORT void JNICALL Java_quorvane_AppActivity_exitGame(JNIEnv* /*env*/, jclass /*cls*/) {
    guarded("exitGame", [] { exitGame(); });
}

JNIEXPORT void JNICALL Java_quorvane_AppActivity_reportNotifyClickInfo(JNIEnv* /*env*/, jclass /*cls*/,
                                                                       jint notificationId) {
    guarded("reportNotifyClickInfo", [&] { reportNotifyClickInfo(notificationId); });
}

}  // extern "C"
