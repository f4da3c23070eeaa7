/*
 * Stands in for a real host by writing down each call and giving back answers set beforehand. An
 * override first records its name and its arguments as text, then, if it returns a value, looks
 * for a prepared answer and otherwise uses a default. Answers must therefore be set before the
 * call that needs them, and they stay in force for later calls until replaced. The recorded calls
 * can then be searched or counted by name.
 */
#include "bridge/RecordingHost.h"

#include <cstdlib>

// A second answer for the same method replaces the first.
void RecordingHost::answer(const std::string& method, const std::string& value) { answers_[method] = value; }

// Counts only for methods that pass their argument to the lookup: getUMengOnlineConfig and
// isInstall.
void RecordingHost::answer(const std::string& method, const std::string& argument, const std::string& value) {
    argumentAnswers_[{method, argument}] = value;
}

// Returns copies in the order the calls were made. The name must match the recorded text exactly,
// and an unknown name gives an empty list.
std::vector<RecordingHost::Call> RecordingHost::callsTo(const std::string& method) const {
    std::vector<Call> found;
    for (const Call& call : calls_) {
        if (call.method == method) {
            found.push_back(call);
        }
    }
    return found;
}

int RecordingHost::countOf(const std::string& method) const {
    return static_cast<int>(callsTo(method).size());
}

void RecordingHost::record(const std::string& method, std::vector<std::string> args) {
    calls_.push_back(Call{method, std::move(args)});
}

// An answer for the exact argument wins over the method's general one. Null means that none was
// set, which differs from an answer set to empty text.
const std::string* RecordingHost::lookup(const std::string& method, const std::string* argument) const {
    if (argument) {
        auto it = argumentAnswers_.find({method, *argument});
        if (it != argumentAnswers_.end()) {
            return &it->second;
        }
    }
    auto it = answers_.find(method);
    return it == answers_.end() ? nullptr : &it->second;
}

// Only the exact text "true" is true; "1" or an empty answer gives false even where the fallback
// is true.
bool RecordingHost::boolAnswer(const std::string& method, bool fallback, const std::string* argument) {
    const std::string* value = lookup(method, argument);
    return value ? *value == "true" : fallback;
}

// An answer that is not a number gives 0, not the fallback, because atoi reads "wide" as 0 and
// "720px" as 720.
int RecordingHost::intAnswer(const std::string& method, int fallback) {
    const std::string* value = lookup(method, nullptr);
    return value ? std::atoi(value->c_str()) : fallback;
}

std::string RecordingHost::textAnswer(const std::string& method, const std::string* argument) {
    const std::string* value = lookup(method, argument);
    return value ? *value : std::string();
}

bool RecordingHost::isScreenOrientationPortrait() {
    // The recorded name is spelt differently from the method, and answers and searches must use
    // this spelling.
    record("isScreenOriatationPortrait");
    return boolAnswer("isScreenOriatationPortrait", true);
}

void RecordingHost::urlView(const std::string& url) { record("urlView", {url}); }
void RecordingHost::mailTo(const std::string& address) { record("mailTo", {address}); }

void RecordingHost::setNotification(const std::string& title, const std::string& text, int delayMs, int id) {
    // Numbers are kept as decimal text, so a delay of 5000 with id 3 ends the arguments with
    // "5000", "3".
    record("setNotification", {title, text, std::to_string(delayMs), std::to_string(id)});
}

void RecordingHost::popChildProtectWindow() { record("popChildProtectWindow"); }
void RecordingHost::showGameAdsPrepare() { record("showGameAdsPrepare"); }
void RecordingHost::showGameAds() { record("showGameAds"); }
void RecordingHost::tryToHideMoreGameIcon() { record("tryToHideMoreGameIcon"); }
void RecordingHost::showBanner() { record("showBanner"); }
void RecordingHost::hideBanner() { record("hideBanner"); }

bool RecordingHost::hasBanner() {
    record("hasBanner");
    return boolAnswer("hasBanner", false);
}

bool RecordingHost::isDevAdOn() {
    record("isDevAdOn");
    return boolAnswer("isDevAdOn", false);
}

void RecordingHost::moreGameIcon() { record("moreGameIcon"); }
void RecordingHost::showExitBoard() { record("showExitBoard"); }
// Recorded as "setScreenDic"; a search for the method's own name finds nothing.
void RecordingHost::setScreenDirection(int direction) { record("setScreenDic", {std::to_string(direction)}); }

int RecordingHost::getScreenWidth() {
    record("getScreenWidth");
    return intAnswer("getScreenWidth", 0);
}

int RecordingHost::getScreenHeight() {
    record("getScreenHeight");
    return intAnswer("getScreenHeight", 0);
}

void RecordingHost::googleInvite() { record("googleInvite"); }

HostBridge::InviteOutcome RecordingHost::shareInvitation(const std::string& text) {
    record("shareInvitation", {text});
    // Any answer other than "copied" or "failed", including none, counts as shared. That path
    // leaves two records, shareInvitation and then googleInvite.
    const std::string answer = textAnswer("shareInvitation");
    if (answer == "copied") return InviteOutcome::Copied;
    if (answer == "failed") return InviteOutcome::Failed;
    googleInvite();
    return InviteOutcome::Shared;
}
void RecordingHost::googleRank() { record("googleRank"); }

void RecordingHost::submitLeader(const std::string& boardId, int value) {
    record("submitLeader", {boardId, std::to_string(value)});
}

void RecordingHost::onEvent(const std::string& eventId, const std::string& value) {
    record("onEvent", {eventId, value});
}

void RecordingHost::startLevel(const std::string& name) { record("startLevel", {name}); }
void RecordingHost::finishLevel(const std::string& name) { record("finishLevel", {name}); }
void RecordingHost::failLevel(const std::string& name) { record("failLevel", {name}); }

std::string RecordingHost::getUMengOnlineConfig(const std::string& group) {
    record("getUMengOnlineConfig", {group});
    return textAnswer("getUMengOnlineConfig", &group);
}

std::string RecordingHost::getBackGroundThemeNames() {
    record("getBackGroundThemeNames");
    return textAnswer("getBackGroundThemeNames");
}

std::string RecordingHost::getCardBackThemeNames() {
    record("getCardBackThemeNames");
    return textAnswer("getCardBackThemeNames");
}

bool RecordingHost::setClipboardText(const std::string& text) {
    record("setClipboardText", {text});
    const bool taken = boolAnswer("setClipboardText", true);
    // Text that was taken becomes the answer of getClipboardText, replacing one set earlier, so a
    // copy can be read back. With the answer "false" the earlier text stays.
    if (taken) answers_["getClipboardText"] = text;
    return taken;
}

std::string RecordingHost::getClipboardText() {
    record("getClipboardText");
    return textAnswer("getClipboardText");
}

std::string RecordingHost::getDeviceLanguage() {
    record("getDeviceLanguage");
    return textAnswer("getDeviceLanguage");
}

bool RecordingHost::isInstall(const std::string& package) {
    record("isInstall", {package});
    // Packages can be answered one by one; those without an answer of their own take the general
    // one, else false.
    return boolAnswer("isInstall", false, &package);
}

void RecordingHost::adjustEvent(const std::string& token) { record("adjustEvent", {token}); }
