/*
 * Checks the game's facade to its host, HostServices, and the entry points the host calls in the
 * other direction. A recording host stands behind the facade: tests prepare its answers as text,
 * make a call, then compare the recorded calls, the posted messages and the stored settings. Many
 * comparisons take the whole call list, so an extra call or a changed order fails too. The facade
 * is a single object per process and calls the host when it is created, so it must exist before
 * the list is cleared. Its creation is tested in a separate process.
 */
#include <cstdlib>
#include <string>

#include "game/OnlineConfig.h"
#include "game/SettingsKeys.h"
#include "host/BuildConfig.h"
#include "host/HostEntryPoints.h"
#include "host/HostServices.h"
#include "host/HostTestFixture.h"
#include "screen/Language.h"
#include "screen/Orientation.h"
#include "screen/ThemeLocks.h"
#include "screen/Themes.h"

namespace {

// Creating the facade hands the stored orientation to the host. Doing that before clearCalls keeps
// the call out of whichever test happens to run first.
class HostServicesTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        HostServices::share();  // created once per process; its first hand-over is tested alone
        host().clearCalls();
    }
};

TEST_F(HostServicesTest, RatingBelowFourStarsUnlocksButOpensNoStorePage) {
    HostServices::share()->rateApp(3);
    EXPECT_EQ(host().countOf("urlView"), 0);
    EXPECT_FALSE(ThemeLocks::share()->isBackStyleLock(6));
    // The rating is counted although no page opens: the key moves from its default of 0 to 1.
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalRateNum, 0), 1);
}

TEST_F(HostServicesTest, RatingFourOrFiveStarsOpensTheStorePage) {
    // Each rating opens the page by itself, so two ratings give two identical calls and nothing
    // else.
    for (int stars : {4, 5}) {
        HostServices::share()->rateApp(stars);
    }
    EXPECT_EQ(host().calls(), (std::vector{call("urlView", {BuildConfig::storeUrl()}),
                                           call("urlView", {BuildConfig::storeUrl()})}));
}

TEST_F(HostServicesTest, SecondaryRatingAlwaysOpensTheStorePageAndMarksThePlayerAsRated) {
    HostServices::share()->rateAppInOtherBoard();
    EXPECT_EQ(host().calls(), std::vector{call("urlView", {BuildConfig::storeUrl()})});
    // The player is marked as rated just for being sent to the page; no star count is passed in
    // here.
    EXPECT_TRUE(store().getBool(SettingsKeys::kHasAlreadyRateUs, false));
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", 20}}));
}

TEST_F(HostServicesTest, StoreAddressIsTheAppsDetailsPage) {
    // Compared whole past the host: "?id=quorvane.pyramid" or a trailing part is another page.
    const std::string url = BuildConfig::storeUrl();
    const std::string scheme = "https://";
    const std::string page = "/store/apps/details?id=quorvane";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(url.rfind(scheme, 0), 0u) << url;
    const size_t pathStart = url.find('/', scheme.size());
    ASSERT_NE(pathStart, std::string::npos) << url;
    EXPECT_GT(pathStart, scheme.size()) << "a host: " << url;
    EXPECT_EQ(url.substr(pathStart), page);
}

TEST_F(HostServicesTest, ContactReportsTheEventThenOpensTheSupportMail) {
    HostServices::share()->contactUs();
    EXPECT_EQ(host().calls(),
              (std::vector{call("onEvent", {"ContactUs", "ContactUs"}),
                           call("mailTo", {std::string("mailto:") + BuildConfig::supportMail()})}));
}

// The invitation's text goes to the host; what the host did with it decides the unlock: shared
// (the phone) or on the clipboard (the desktop) unlocks, nothing done unlocks nothing.
TEST_F(HostServicesTest, InvitingUnlocksOnlyWhenTheHostPassedTheInvitationOn) {
    const struct {
        const char* answer;
        HostBridge::InviteOutcome outcome;
        bool unlocked;
    } cases[] = {{"failed", HostBridge::InviteOutcome::Failed, false},
                 {"copied", HostBridge::InviteOutcome::Copied, true},
                 {"", HostBridge::InviteOutcome::Shared, true}};
    for (const auto& c : cases) {
        // The cases share one store and one set of locks. Without a fresh count and a fresh lock,
        // the unlock from "copied" would still be there for the next case.
        store().setInt(SettingsKeys::kTotalInviteNum, 0);
        // lockBg counts from zero and isBgLock from one: 7 here and 8 below are the same backdrop.
        ThemeLocks::share()->lockBg(7);  // backdrop 8, one the invitation unlocks
        host().answer("shareInvitation", c.answer);
        host().clearCalls();
        // Taken and thrown away, so that messages from setting up the case are not mistaken for
        // the invitation's.
        takeMessages();
        EXPECT_EQ(HostServices::share()->googleInvite(), c.outcome) << c.answer;
        // Must stop the test here if it fails, since front() on an empty list is undefined.
        ASSERT_GE(host().calls().size(), 1u);
        EXPECT_EQ(host().calls().front().method, "shareInvitation");
        ASSERT_EQ(host().calls().front().args.size(), 1u);
        // Only the store address inside the text is required, so the wording around it can change
        // with the language.
        EXPECT_NE(host().calls().front().args[0].find(BuildConfig::storeUrl()), std::string::npos);
        EXPECT_EQ(!ThemeLocks::share()->isBgLock(8), c.unlocked) << c.answer;
        // After a successful invitation the option board is announced first and the success
        // second; a failed one posts nothing.
        const std::vector<Message> told = {{"msgShowOptionBoard", 18}, {"msgInviteSuccess", 0}};
        EXPECT_EQ(takeMessages(), c.unlocked ? told : std::vector<Message>{}) << c.answer;
    }
}

TEST_F(HostServicesTest, TheLaunchTellsTheLocalisationTheDevicesLanguage) {
    // The environment names Italian; a host that knows the device's language wins over it.
    const char* saved = std::getenv("LANGUAGE");
    // The value is copied before setenv, which may invalidate the pointer. The pointer itself is
    // later used only to tell whether the variable was set.
    const std::string savedLanguage = saved != nullptr ? saved : "";
    ::setenv("LANGUAGE", "it_IT", 1);
    // "pt-BR" must give the same language as "pt", so the region does not matter. An empty answer
    // means the host does not know, and the Italian of the environment applies.
    const struct {
        const char* device;
        int language;
    } cases[] = {{"de", Language::langIdxForLanguageCode("de")},
                 {"pt-BR", Language::langIdxForLanguageCode("pt")},
                 {"", Language::langIdxForLanguageCode("it")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        host().answer("getDeviceLanguage", c.device);
        host().clearCalls();
        // init asks the host anew each time, so one facade can serve all three cases.
        HostServices::share()->init();
        EXPECT_EQ(host().countOf("getDeviceLanguage"), 1);
        EXPECT_EQ(Language::getDefaultLangIdx(), c.language);
    }
    // Guards the test itself: if the lookup fell back to English for "de", the first case would
    // prove little.
    EXPECT_NE(Language::langIdxForLanguageCode("de"), Language::kEnglish);
    // The device language is static state and would otherwise carry over into later tests.
    Language::setDeviceLanguageCode("");
    // A variable that was not set is removed again rather than left behind as an empty one.
    if (saved != nullptr) {
        ::setenv("LANGUAGE", savedLanguage.c_str(), 1);
    } else {
        ::unsetenv("LANGUAGE");
    }
}

TEST_F(HostServicesTest, LeaderboardSubmissionsUseTheBuildsBoardIds) {
    HostServices::share()->submitScore(4200);
    HostServices::share()->submitMoves(61);
    HostServices::share()->submitTime(185);
    // Scores, moves and seconds alike arrive as decimal text, each under its own board id.
    EXPECT_EQ(host().calls(), (std::vector{call("submitLeader", {BuildConfig::leaderboardScore(), "4200"}),
                                           call("submitLeader", {BuildConfig::leaderboardMoves(), "61"}),
                                           call("submitLeader", {BuildConfig::leaderboardTime(), "185"})}));
}

TEST_F(HostServicesTest, PassThroughCallsReachTheHostUnchanged) {
    host().answer("getScreenWidth", "1080");
    host().answer("getScreenHeight", "2340");
    host().answer("getBackGroundThemeNames", "a.jpg,");
    HostServices* client = HostServices::share();
    client->setNotification("Défi du jour", "今日の挑戦", 86400000, 10001);
    client->setScreenDirection(-1);
    client->googleRank();
    client->subAdjustEvent("abc123");
    // A null token is dropped before the host: the expected list holds a single adjustEvent, the
    // one for "abc123".
    client->subAdjustEvent(nullptr);
    client->tryToHideMoreGameIcon();
    client->popChildProtectWindow();
    EXPECT_EQ(client->getScreenWidth(), 1080);
    EXPECT_EQ(client->getScreenHeight(), 2340);
    EXPECT_EQ(client->getBackGroundThemeNames(), "a.jpg,");
    // No answer was prepared for this method, so the result is an empty text; the call is still
    // recorded.
    EXPECT_EQ(client->getCardBackThemeNames(), "");
    EXPECT_EQ(host().calls(),
              (std::vector{call("setNotification", {"Défi du jour", "今日の挑戦", "86400000", "10001"}),
                           call("setScreenDic", {"-1"}), call("googleRank"), call("adjustEvent", {"abc123"}),
                           call("tryToHideMoreGameIcon"), call("popChildProtectWindow"),
                           call("getScreenWidth"), call("getScreenHeight"), call("getBackGroundThemeNames"),
                           call("getCardBackThemeNames")}));
}

TEST_F(HostServicesTest, AllAppsInstalledStopsAtTheFirstMissingPackage) {
    HostServices* client = HostServices::share();
    // An empty list counts as fully installed, and the host is not even asked.
    EXPECT_TRUE(client->isAllAppInstall({}));
    EXPECT_TRUE(host().calls().empty());

    // The host has no answer yet, which reads as not installed, so "other.app" is never asked
    // about.
    EXPECT_FALSE(client->isAllAppInstall({"missing.app", "other.app"}));
    EXPECT_EQ(host().calls(), std::vector{call("isInstall", {"missing.app"})});

    host().answer("isInstall", "true");
    EXPECT_TRUE(client->isAllAppInstall({"a", "b"}));
    // The calls were not cleared in between: one from the failed check and two from the successful
    // one.
    EXPECT_EQ(host().countOf("isInstall"), 3);
}

TEST_F(HostServicesTest, OrientationIsAskedOnEveryCall) {
    EXPECT_TRUE(ScreenShape::isPortrait());  // a host without the method lays out in portrait
    host().answer("isScreenOriatationPortrait", "false");
    EXPECT_FALSE(ScreenShape::isPortrait());
    EXPECT_FALSE(HostServices::share()->isPortrait());
    // Two questions through ScreenShape and one through the facade make three calls, so no answer
    // is remembered in between.
    EXPECT_EQ(host().countOf("isScreenOriatationPortrait"), 3);
}

TEST_F(HostServicesTest, RulesReadOnlineValuesThroughTheHost) {
    HostServices::share()->init();
    // A group is a run of {name=value} pieces. The lookup picks 0.35 out of the first one; an
    // unknown name or group gives an empty text.
    host().setOnlineConfig("in_app_opts", "{winning_rate=0.35}{other=1}");
    EXPECT_EQ(OnlineConfig::value("in_app_opts", "winning_rate"), "0.35");
    EXPECT_EQ(OnlineConfig::value("in_app_opts", "missing"), "");
    EXPECT_EQ(OnlineConfig::value("no_group", "winning_rate"), "");
}

TEST_F(HostServicesTest, InitHandsTheStoredPreferenceToTheHostAgain) {
    store().setInt(SettingsKeys::kScreenDirectionSelect, -1);
    Orientation::share()->setScreenType(ScreenType::Landscape);
    HostServices::share()->init();
    // The host is not asked for its shape here, so init itself moves the type from Landscape to
    // Portrait; the stored -1 stays the selected preference.
    EXPECT_EQ(host().calls(), (std::vector{call("setScreenDic", {"-1"}), call("getDeviceLanguage")}));
    EXPECT_EQ(Orientation::share()->getScreenType(), ScreenType::Portrait);
    EXPECT_EQ(Orientation::share()->getSelectDic(), -1);
}

TEST_F(HostServicesTest, SamePreferenceWritesNothingAndCallsNoHost) {
    HostServices::share()->init();
    host().clearCalls();
    Orientation* directions = Orientation::share();
    // 0 is already the preference when nothing is stored, so this call changes nothing.
    directions->setSelectDic(0);
    EXPECT_TRUE(host().calls().empty());
    // 99 is merely the default passed in; getting it back shows that the key was never written.
    EXPECT_EQ(store().getInt(SettingsKeys::kScreenDirectionSelect, 99), 99);

    directions->setSelectDic(1);
    EXPECT_EQ(host().calls(), std::vector{call("setScreenDic", {"1"})});
    EXPECT_EQ(store().getInt(SettingsKeys::kScreenDirectionSelect, 99), 1);
}

// The facade must be registered before the orientation manager hands the preference over,
// or that call would find no facade; this can only be seen in a fresh process.
[[noreturn]] void createTheFacadeFirstThing() {
    // Store, preference and host must all be in place before the first share(), because creating
    // the facade already reads the preference and calls the host.
    engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
    engine::SettingsStore::share()->setInt(SettingsKeys::kScreenDirectionSelect, -1);
    auto host = std::make_shared<RecordingHost>();
    HostBridge::install(host);
    HostServices* first = HostServices::share();
    const std::vector<RecordingHost::Call> expected{{"setScreenDic", {"-1"}}};
    // The second share() is evaluated before the calls are compared, so the single expected call
    // also shows that it did not hand the preference over again.
    const bool ok = first == HostServices::share() && host->calls() == expected &&
                    Orientation::share()->getSelectDic() == -1;
    // The result leaves this process as its exit code, which is what the parent test looks at.
    std::exit(ok ? 0 : 1);
}

TEST(HostServicesCreation, FirstShareHandsTheStoredPreferenceOverOnce) {
    // In this style the child starts the test program afresh instead of continuing from a fork, so
    // it cannot inherit a facade that earlier tests created.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(createTheFacadeFirstThing(), ::testing::ExitedWithCode(0), "");
}

class EntryPointTest : public HostTest {};

TEST_F(EntryPointTest, SwitchScreenPostsPortraitAsOneAndLandscapeAsNoObject) {
    switchScreen(true);
    switchScreen(false);
    clickReturnButton();
    exitGame();
    // The orientation travels as the number in the message, 1 for portrait and 0 for landscape;
    // the other two carry 0 as well.
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgSwitchScreen", 1},
                                                    {"msgSwitchScreen", 0},
                                                    {"msgClickAndroidReturnButton", 0},
                                                    {"msgExitGame", 0}}));
    EXPECT_TRUE(host().calls().empty());
}

TEST_F(EntryPointTest, NotificationClickReportsOnlyTheThreeReminders) {
    // This fixture does not create the facade itself, so it is done here, before clearing, to keep
    // the creation's own call out of the list.
    HostServices::share();
    host().clearCalls();
    reportNotifyClickInfo(10002);
    reportNotifyClickInfo(10004);
    reportNotifyClickInfo(0);
    // 10002 is reported by name, while 10004 and 0 leave no call at all.
    EXPECT_EQ(host().calls(), std::vector{call("onEvent", {"ClickNotification", "LeaveThreeDays"})});
}

TEST_F(EntryPointTest, NewThemeRefreshesTheCatalogueAnnouncesAndReportsIt) {
    // The catalogue is built before the host has any theme names to give, so the two new files can
    // be found only if applyNewTheme reads the lists again.
    Themes::share()->init();
    host().answer("getBackGroundThemeNames", "sea.jpg,");
    host().answer("getCardBackThemeNames", "gold.png,");
    host().clearCalls();

    applyNewTheme("sea.jpg", "gold.png", "Ocean");

    Themes* skins = Themes::share();
    EXPECT_TRUE(skins->getFindNewTheme());
    EXPECT_EQ(skins->getNewGameBgName(), "sea.jpg");
    EXPECT_EQ(skins->getNewCardBackName(), "gold.png");
    // Backdrops and card backs are numbered separately: the one downloaded file of each kind gets
    // 10 and 11.
    EXPECT_EQ(skins->getGameBgIdByGameBgName("sea.jpg"), 10);
    EXPECT_EQ(skins->getCardBgIdByGameBgName("gold.png"), 11);
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowNewThemeBoardDaily", 0}}));
    EXPECT_EQ(host().calls(), (std::vector{call("getBackGroundThemeNames"), call("getCardBackThemeNames"),
                                           call("onEvent", {"CandyThemeApply", "Ocean"})}));
}

}  // namespace
