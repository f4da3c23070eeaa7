// Test natives of the JNI round trip (class quorvane.HostProbe). They live in their own small
// library so the game's library ships without them; every symbol they use comes from the
// game's library, so both share its message bus and catalogue.
#include <jni.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/MessageNames.h"
#include "bridge/jni/ClientAndroid.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/MessageBus.h"
#include "host/HostServices.h"
#include "screen/Language.h"
#include "screen/Themes.h"

namespace {

// Lets a Java test call the ClientAndroid wrappers by name and see what the game's library did in
// answer. A call goes through one table from name to wrapper, and its text travels as byte arrays
// both ways. Messages posted on the bus are noted in a list from the moment watchMessages
// registers the observers, and takeMessages hands that list over and empties it. The remaining
// natives set the writable folder and report the state of the themes and the language picked at
// first start.
std::string bytesToText(JNIEnv* env, jbyteArray bytes) {
    if (bytes == nullptr) {
        return {};
    }
    const jsize length = env->GetArrayLength(bytes);
    std::string text(static_cast<std::size_t>(length), '\0');
    // The region call copies the bytes, so there is no array to release afterwards.
    env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(text.data()));
    return text;
}

// Bytes instead of a Java string: NewStringUTF expects modified UTF-8, while an array carries any
// bytes unchanged, zeros included.
jbyteArray textToBytes(JNIEnv* env, const std::string& text) {
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(text.size()));
    // A failed allocation leaves an OutOfMemoryError pending and gives null, which is passed on to
    // the caller.
    if (bytes != nullptr) {
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(text.size()),
                                reinterpret_cast<const jbyte*>(text.data()));
    }
    return bytes;
}

// One shape of arguments for every wrapper: two texts and two numbers, of which each table entry
// reads just those it needs.
struct Args {
    std::string a;
    std::string b;
    int x;
    int y;
};
using Wrapper = std::function<std::optional<std::string>(const Args&)>;

std::string yesNo(bool value) { return value ? "true" : "false"; }

// Adapts a call without a result to the table's type. It gives nullopt, which reaches Java as null
// and so differs from an empty text, which arrives as an array of length 0.
template <typename F>
Wrapper action(F f) {
    return [f](const Args& args) -> std::optional<std::string> {
        f(args);
        return std::nullopt;
    };
}

// The keys are matched letter for letter with the name Java passes, and some differ from the C++
// method they lead to, such as setScreenDic for setScreenDirection. Changing a key's spelling
// breaks its callers.
const std::map<std::string, Wrapper>& wrappers() {
    using C = ClientAndroid;
    static const std::map<std::string, Wrapper> table = {
        {"isScreenOriatationPortrait", [](const Args&) { return yesNo(C::isScreenOrientationPortrait()); }},
        {"urlView", action([](const Args& p) { C::urlView(p.a.c_str()); })},
        {"mailTo", action([](const Args& p) { C::mailTo(p.a.c_str()); })},
        {"setNotification", action([](const Args& p) { C::setNotification(p.a, p.b, p.x, p.y); })},
        {"popChildProtectWindow", action([](const Args&) { C::popChildProtectWindow(); })},
        {"showGameAdsPrepare", action([](const Args&) { C::showGameAdsPrepare(); })},
        {"showGameAds", action([](const Args&) { C::showGameAds(); })},
        {"tryToHideMoreGameIcon", action([](const Args&) { C::tryToHideMoreGameIcon(); })},
        {"showBanner", action([](const Args&) { C::showBanner(); })},
        {"hideBanner", action([](const Args&) { C::hideBanner(); })},
        {"hasBanner", [](const Args&) { return yesNo(C::hasBanner()); }},
        {"isDevAdOn", [](const Args&) { return yesNo(C::isDevAdOn()); }},
        {"moreGameIcon", action([](const Args&) { C::moreGameIcon(); })},
        {"showExitBoard", action([](const Args&) { C::showExitBoard(); })},
        {"setScreenDic", action([](const Args& p) { C::setScreenDirection(p.x); })},
        {"getScreenWidth", [](const Args&) { return std::to_string(C::getScreenWidth()); }},
        {"getScreenHeight", [](const Args&) { return std::to_string(C::getScreenHeight()); }},
        {"googleInvite", action([](const Args&) { C::googleInvite(); })},
        {"googleRank", action([](const Args&) { C::googleRank(); })},
        {"submitLeader", action([](const Args& p) { C::submitLeader(p.a, p.x); })},
        {"onEvent", action([](const Args& p) { C::onEvent(p.a, p.b); })},
        {"startLevel", action([](const Args& p) { C::startLevel(p.a); })},
        {"finishLevel", action([](const Args& p) { C::finishLevel(p.a); })},
        {"failLevel", action([](const Args& p) { C::failLevel(p.a); })},
        {"getUMengOnlineConfig", [](const Args& p) { return C::getUMengOnlineConfig(p.a); }},
        {"getBackGroundThemeNames", [](const Args&) { return C::getBackGroundThemeNames(); }},
        {"getCardBackThemeNames", [](const Args&) { return C::getCardBackThemeNames(); }},
        {"isInstall", [](const Args& p) { return yesNo(C::isInstall(p.a)); }},
        {"adjustEvent", action([](const Args& p) { C::adjustEvent(p.a.c_str()); })},
        {"getDeviceLanguage", [](const Args&) { return C::getDeviceLanguage(); }},
    };
    return table;
}

// Filled by the observers as messages arrive and emptied by takeMessages.
std::vector<std::string>& watchedMessages() {
    static std::vector<std::string> messages;
    return messages;
}

// Only its address matters: it identifies the observer on the bus, and the value is never read.
int watcherTag;

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_quorvane_HostProbe_setDataDir(JNIEnv* env, jclass, jstring path) {
    engine::FileSystem::share()->setWritablePath(ClientAndroid::toUtf8(env, path));
}

// Runs one wrapper. A null result means that it returns nothing, unless an exception is pending.
JNIEXPORT jbyteArray JNICALL Java_quorvane_HostProbe_call(JNIEnv* env, jclass, jstring wrapper, jbyteArray a,
                                                          jbyteArray b, jint x, jint y) {
    const std::string name = ClientAndroid::toUtf8(env, wrapper);
    auto it = wrappers().find(name);
    if (it == wrappers().end()) {
        // ThrowNew only marks the exception as pending and the native code runs on, so the return
        // must follow at once.
        env->ThrowNew(env->FindClass("java/lang/IllegalArgumentException"), name.c_str());
        return nullptr;
    }
    const std::optional<std::string> result =
        it->second(Args{bytesToText(env, a), bytesToText(env, b), x, y});
    return result ? textToBytes(env, *result) : nullptr;
}

// Calls onEvent from a thread that the Java VM did not start, where no JNIEnv exists until the
// thread is attached.
JNIEXPORT void JNICALL Java_quorvane_HostProbe_callFromNativeThread(JNIEnv* env, jclass, jbyteArray eventId,
                                                                    jbyteArray value) {
    // Both texts are copied out here because env may be used only on the thread it belongs to.
    const std::string id = bytesToText(env, eventId);
    const std::string text = bytesToText(env, value);
    // The lambda holds references to the two local strings, so the join must come before they go
    // out of scope. It also means the event call is over when Java gets control back.
    std::thread([&] { ClientAndroid::onEvent(id, text); }).join();
}

JNIEXPORT void JNICALL Java_quorvane_HostProbe_watchMessages(JNIEnv*, jclass) {
    for (const char* name :
         {Msg::kSwitchScreen, Msg::kClickAndroidReturnButton, Msg::kShowNewThemeBoardDaily, Msg::kExitGame}) {
        // The observer keeps the name as a pointer, so the text behind it must live as long as the
        // registration. A message carrying 0 is noted as its name followed by ":0".
        engine::MessageBus::share()->addObserver(&watcherTag, name, [name](intptr_t object) {
            watchedMessages().push_back(std::string(name) + ":" + std::to_string(object));
        });
    }
}

JNIEXPORT jobjectArray JNICALL Java_quorvane_HostProbe_takeMessages(JNIEnv* env, jclass) {
    std::vector<std::string> messages;
    // The swap leaves the shared list empty, so each message is handed out once.
    messages.swap(watchedMessages());
    jobjectArray array =
        env->NewObjectArray(static_cast<jsize>(messages.size()), env->FindClass("java/lang/String"), nullptr);
    for (std::size_t i = 0; array != nullptr && i < messages.size(); ++i) {
        jstring s = env->NewStringUTF(messages[i].c_str());  // ASCII names and numbers only
        env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
        // Local references otherwise pile up until the native returns, and a long list could fill
        // the VM's table of them.
        env->DeleteLocalRef(s);
    }
    return array;
}

// The order is fixed for the Java side: five entries first, the new-theme flag, two names and two
// counts, then the background names added beyond the built-in ones.
JNIEXPORT jobjectArray JNICALL Java_quorvane_HostProbe_skinState(JNIEnv* env, jclass) {
    Themes* skins = Themes::share();
    std::vector<std::string> state = {skins->getFindNewTheme() ? "true" : "false", skins->getNewGameBgName(),
                                      skins->getNewCardBackName(),
                                      std::to_string(skins->getGameBgFileNames().size()),
                                      std::to_string(skins->getCardBgFileNames().size())};
    const int count = static_cast<int>(skins->getGameBgFileNames().size());
    // Ids count from 1 and the last equals the count. With 3 inside and 5 names in all, ids 4 and
    // 5 are added and the array has 7 entries; with none beyond the inside ones it keeps its 5.
    for (int id = skins->getInsideGameBgNum() + 1; id <= count; ++id) {
        state.push_back(skins->getGameBgFileNameByGameBgId(id));
    }
    // "[B" is the JNI name of the class byte[], so the result is an array of byte arrays.
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(state.size()), env->FindClass("[B"), nullptr);
    for (std::size_t i = 0; array != nullptr && i < state.size(); ++i) {
        jbyteArray bytes = textToBytes(env, state[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), bytes);
        env->DeleteLocalRef(bytes);
    }
    return array;
}

// Gives a meaningful answer only as the first user of the language in its process, so a test needs
// a fresh process for each case.
JNIEXPORT jbyteArray JNICALL Java_quorvane_HostProbe_firstStartLanguage(JNIEnv* env, jclass) {
    // The host services are set up before the language is first asked for; keep this order.
    HostServices::share()->init();
    const Language* lang = Language::shared();  // nothing before has used the localisation
    return textToBytes(env, lang->getLangName(lang->getCurLangIdx()));
}

}  // extern "C"
