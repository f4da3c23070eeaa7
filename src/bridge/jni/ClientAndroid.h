#pragma once

#include <jni.h>

#include <string>

// The host methods of the phone's Java side, one static function per method. Each call looks
// the static Java method up by class, name and signature, converts the texts (UTF-8 here,
// UTF-16 in Java), calls it on the calling thread's JNIEnv and releases every local
// reference it made. A class or method the host lacks, a Java exception, or a thread without
// Java gives the fallback value (actions do nothing; "hasBanner", "isDevAdOn", "isInstall"
// false; the orientation portrait; numbers 0; texts ""); a null text from Java reads as "".
class ClientAndroid {
public:
    // Taken in JNI_OnLoad.
    static void setJavaVM(JavaVM* vm);
    // The calling thread's environment (attached on first use), or null without a Java VM.
    static JNIEnv* currentEnv();
    // A Java string as UTF-8 ("" for null).
    static std::string toUtf8(JNIEnv* env, jstring text);
    // A new local Java string holding a UTF-8 text, or null (exception pending) when Java
    // is out of memory.
    static jstring toJavaString(JNIEnv* env, const std::string& text);

    static bool isScreenOrientationPortrait();
    static void urlView(const char* url);
    static void mailTo(const char* address);
    static void setNotification(const std::string& title, const std::string& text, int delayMs, int id);
    static void popChildProtectWindow();
    static void showGameAdsPrepare();
    static void showGameAds();
    static void tryToHideMoreGameIcon();
    static void showBanner();
    static void hideBanner();
    static bool hasBanner();
    static bool isDevAdOn();
    static void moreGameIcon();
    static void showExitBoard();
    static void setScreenDirection(int direction);
    static int getScreenWidth();
    static int getScreenHeight();
    static void googleInvite();
    static void googleRank();
    static void submitLeader(const std::string& boardId, int value);
    static void onEvent(const std::string& eventId, const std::string& value);
    static void startLevel(const std::string& name);
    static void finishLevel(const std::string& name);
    static void failLevel(const std::string& name);
    static std::string getUMengOnlineConfig(const std::string& key);
    static std::string getBackGroundThemeNames();
    static std::string getCardBackThemeNames();
    static bool isInstall(const std::string& package);
    static void adjustEvent(const char* token);
    // AppActivity "getDeviceLanguage" "()Ljava/lang/String;": the language of the device's
    // locale (Locale.getDefault().getLanguage()); "" when the host lacks the method.
    static std::string getDeviceLanguage();
};
