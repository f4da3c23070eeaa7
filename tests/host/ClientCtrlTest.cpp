/*
 * Checks the facade between the game and its host, and the entry points the host calls in the
 * other direction. Each test scripts the host's answers, calls ClientCtrl or an entry point, and
 * compares the recorded host calls, the posted messages and the stored settings. ClientCtrl,
 * STLang and other shared objects outlive a single test, so the fixture creates the facade and
 * empties the call log beforehand, and tests that change process-wide state put it back. The
 * facade's very first creation is checked in a child process.
 */
#include <cstdlib>
#include <string>

#include "game/OnlineConfig.h"
#include "game/SettingsKeys.h"
#include "host/BuildConfig.h"
#include "host/ClientCtrl.h"
#include "host/HostEntryPoints.h"
#include "host/HostTestFixture.h"
#include "screen/STLang.h"
#include "screen/ScreenDirectionManager.h"
#include "screen/SkinManager.h"
#include "screen/ThemeLocks.h"

namespace {

class ClientCtrlTest : public HostTest {
protected:
    // The base SetUp comes first so that the host and store are in place when the facade is
    // created. Clearing comes last, because creation itself may call the host.
    void SetUp() override {
        HostTest::SetUp();
        ClientCtrl::share();  // created once per process; its first hand-over is tested alone
        host().clearCalls();
    }
};

// A low rating still counts as one: the theme unlocks and the rating total rises to 1, and only
// the store page is withheld.
TEST_F(ClientCtrlTest, RatingBelowFourStarsUnlocksButOpensNoStorePage) {
    ClientCtrl::share()->rateApp(3);
    EXPECT_EQ(host().countOf("urlView"), 0);
    EXPECT_FALSE(ThemeLocks::share()->isBackStyleLock(6));
    EXPECT_EQ(store().getInt(SettingsKeys::kTotalRateNum, 0), 1);
}

TEST_F(ClientCtrlTest, RatingFourOrFiveStarsOpensTheStorePage) {
    for (int stars : {4, 5}) {
        ClientCtrl::share()->rateApp(stars);
    }
    EXPECT_EQ(host().calls(), (std::vector{call("urlView", {BuildConfig::storeUrl()}),
                                           call("urlView", {BuildConfig::storeUrl()})}));
}

// Unlike rateApp this takes no star count, so there is nothing to hold the page back. The flag set
// here is the one the ad rules read for players who have rated.
TEST_F(ClientCtrlTest, SecondaryRatingAlwaysOpensTheStorePageAndMarksThePlayerAsRated) {
    ClientCtrl::share()->rateAppInOtherBoard();
    EXPECT_EQ(host().calls(), std::vector{call("urlView", {BuildConfig::storeUrl()})});
    EXPECT_TRUE(store().getBool(SettingsKeys::kHasAlreadyRateUs, false));
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowOptionBoard", 20}}));
}

TEST_F(ClientCtrlTest, StoreAddressIsTheAppsDetailsPage) {
    // Compared whole past the host: "?id=quorvane.pyramid" or a trailing part is another page.
    const std::string url = BuildConfig::storeUrl();
    const std::string scheme = "https://";
    const std::string page = "/store/apps/details?id=quorvane";
    // Searching backwards from position 0 can match only there, which makes this a test of the
    // prefix.
    ASSERT_EQ(url.rfind(scheme, 0), 0u) << url;
    // The first slash after the scheme ends the host name, so the host is only required not to be
    // empty while the path is compared in full.
    const size_t pathStart = url.find('/', scheme.size());
    ASSERT_NE(pathStart, std::string::npos) << url;
    EXPECT_GT(pathStart, scheme.size()) << "a host: " << url;
    EXPECT_EQ(url.substr(pathStart), page);
}

TEST_F(ClientCtrlTest, ContactReportsTheEventThenOpensTheSupportMail) {
    ClientCtrl::share()->contactUs();
    EXPECT_EQ(host().calls(),
              (std::vector{call("onEvent", {"ContactUs", "ContactUs"}),
                           call("mailTo", {std::string("mailto:") + BuildConfig::supportMail()})}));
}

// The invitation's text goes to the host; what the host did with it decides the unlock: shared
// (the phone) or on the clipboard (the desktop) unlocks, nothing done unlocks nothing.
TEST_F(ClientCtrlTest, InvitingUnlocksOnlyWhenTheHostPassedTheInvitationOn) {
    // Each row gives the host's answer, the outcome it must be read as, and whether the backdrop
    // unlocks.
    const struct {
        const char* answer;
        HostBridge::InviteOutcome outcome;
        bool unlocked;
    } cases[] = {{"failed", HostBridge::InviteOutcome::Failed, false},
                 {"copied", HostBridge::InviteOutcome::Copied, true},
                 {"", HostBridge::InviteOutcome::Shared, true}};
    for (const auto& c : cases) {
        // Each round starts from no invitations and a locked backdrop; otherwise the unlock from
        // one row would carry over into the next.
        store().setInt(SettingsKeys::kTotalInviteNum, 0);
        // The two calls number backdrops differently: lockBg takes 7 for the one that isBgLock
        // below knows as 8.
        ThemeLocks::share()->lockBg(7);  // backdrop 8, one the invitation unlocks
        host().answer("shareInvitation", c.answer);
        host().clearCalls();
        // Drops messages left by the previous row or by the locking, so that only those of this
        // invitation are compared.
        takeMessages();
        EXPECT_EQ(ClientCtrl::share()->googleInvite(), c.outcome) << c.answer;
        ASSERT_GE(host().calls().size(), 1u);
        EXPECT_EQ(host().calls().front().method, "shareInvitation");
        ASSERT_EQ(host().calls().front().args.size(), 1u);
        EXPECT_NE(host().calls().front().args[0].find(BuildConfig::storeUrl()), std::string::npos);
        EXPECT_EQ(!ThemeLocks::share()->isBgLock(8), c.unlocked) << c.answer;
        // A successful invitation posts the option board message first and the success message
        // second; a failed one posts neither.
        const std::vector<Message> told = {{"msgShowOptionBoard", 18}, {"msgInviteSuccess", 0}};
        EXPECT_EQ(takeMessages(), c.unlocked ? told : std::vector<Message>{}) << c.answer;
    }
}

TEST_F(ClientCtrlTest, TheLaunchTellsTheLocalisationTheDevicesLanguage) {
    // The environment names Italian; a host that knows the device's language wins over it.
    const char* saved = std::getenv("LANGUAGE");
    // Copied before setenv runs, since changing the variable may invalidate the pointer getenv
    // returned.
    const std::string savedLanguage = saved != nullptr ? saved : "";
    ::setenv("LANGUAGE", "it_IT", 1);
    // The code pt-BR is expected to give the language of plain pt, so the region does not prevent
    // a match. The last row expects Italian, which comes from the environment.
    const struct {
        const char* device;
        int language;
    } cases[] = {{"de", STLang::langIdxForLanguageCode("de")},
                 {"pt-BR", STLang::langIdxForLanguageCode("pt")},
                 {"", STLang::langIdxForLanguageCode("it")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        host().answer("getDeviceLanguage", c.device);
        host().clearCalls();
        ClientCtrl::share()->init();
        EXPECT_EQ(host().countOf("getDeviceLanguage"), 1);
        EXPECT_EQ(STLang::getDefaultLangIdx(), c.language);
    }
    // If German had no index of its own and fell back to English, the first row would prove
    // little.
    EXPECT_NE(STLang::langIdxForLanguageCode("de"), STLang::kEnglish);
    // The device code and the environment belong to the whole process, so both are put back for
    // later tests. A variable that was unset is removed again rather than left empty.
    STLang::setDeviceLanguageCode("");
    if (saved != nullptr) {
        ::setenv("LANGUAGE", savedLanguage.c_str(), 1);
    } else {
        ::unsetenv("LANGUAGE");
    }
}

// Values travel as plain decimal text: 185 is sent as 185, not formatted as minutes and seconds.
TEST_F(ClientCtrlTest, LeaderboardSubmissionsUseTheBuildsBoardIds) {
    ClientCtrl::share()->submitScore(4200);
    ClientCtrl::share()->submitMoves(61);
    ClientCtrl::share()->submitTime(185);
    EXPECT_EQ(host().calls(), (std::vector{call("submitLeader", {BuildConfig::leaderboardScore(), "4200"}),
                                           call("submitLeader", {BuildConfig::leaderboardMoves(), "61"}),
                                           call("submitLeader", {BuildConfig::leaderboardTime(), "185"})}));
}

TEST_F(ClientCtrlTest, PassThroughCallsReachTheHostUnchanged) {
    host().answer("getScreenWidth", "1080");
    host().answer("getScreenHeight", "2340");
    host().answer("getBackGroundThemeNames", "a.jpg,");
    ClientCtrl* client = ClientCtrl::share();
    client->setNotification("Défi du jour", "今日の挑戦", 86400000, 10001);
    client->setScreenDirection(-1);
    client->googleRank();
    client->subAdjustEvent("abc123");
    // A null token is dropped, which is why the list below holds a single adjustEvent.
    client->subAdjustEvent(nullptr);
    client->tryToHideMoreGameIcon();
    client->popChildProtectWindow();
    EXPECT_EQ(client->getScreenWidth(), 1080);
    EXPECT_EQ(client->getScreenHeight(), 2340);
    EXPECT_EQ(client->getBackGroundThemeNames(), "a.jpg,");
    EXPECT_EQ(client->getCardBackThemeNames(), "");
    EXPECT_EQ(host().calls(),
              (std::vector{call("setNotification", {"Défi du jour", "今日の挑戦", "86400000", "10001"}),
                           call("setScreenDic", {"-1"}), call("googleRank"), call("adjustEvent", {"abc123"}),
                           call("tryToHideMoreGameIcon"), call("popChildProtectWindow"),
                           call("getScreenWidth"), call("getScreenHeight"), call("getBackGroundThemeNames"),
                           call("getCardBackThemeNames")}));
}

// An empty list counts as all installed without asking the host. The final count of 3 is one
// question from the failed check, which stopped at its first package, plus two from the successful
// one.
TEST_F(ClientCtrlTest, AllAppsInstalledStopsAtTheFirstMissingPackage) {
    ClientCtrl* client = ClientCtrl::share();
    EXPECT_TRUE(client->isAllAppInstall({}));
    EXPECT_TRUE(host().calls().empty());

    EXPECT_FALSE(client->isAllAppInstall({"missing.app", "other.app"}));
    EXPECT_EQ(host().calls(), std::vector{call("isInstall", {"missing.app"})});

    host().answer("isInstall", "true");
    EXPECT_TRUE(client->isAllAppInstall({"a", "b"}));
    EXPECT_EQ(host().countOf("isInstall"), 3);
}

// Three questions for three calls show that the answer is not cached, so a rotation takes effect
// at the next call.
TEST_F(ClientCtrlTest, OrientationIsAskedOnEveryCall) {
    EXPECT_TRUE(ScreenCtrl::isPortrait());  // a host without the method lays out in portrait
    host().answer("isScreenOriatationPortrait", "false");
    EXPECT_FALSE(ScreenCtrl::isPortrait());
    EXPECT_FALSE(ClientCtrl::share()->isPortrait());
    EXPECT_EQ(host().countOf("isScreenOriatationPortrait"), 3);
}

// An unknown key and an unknown group both read as empty text, so a rule cannot tell them apart.
TEST_F(ClientCtrlTest, RulesReadOnlineValuesThroughTheHost) {
    ClientCtrl::share()->init();
    host().setOnlineConfig("in_app_opts", "{winning_rate=0.35}{other=1}");
    EXPECT_EQ(OnlineConfig::value("in_app_opts", "winning_rate"), "0.35");
    EXPECT_EQ(OnlineConfig::value("in_app_opts", "missing"), "");
    EXPECT_EQ(OnlineConfig::value("no_group", "winning_rate"), "");
}

TEST_F(ClientCtrlTest, InitHandsTheStoredPreferenceToTheHostAgain) {
    store().setInt(SettingsKeys::kScreenDirectionSelect, -1);
    // Set to the opposite layout first, so that Portrait at the end can only come from init
    // applying the stored -1.
    ScreenDirectionManager::share()->setScreenType(ScreenType::Landscape);
    ClientCtrl::share()->init();
    EXPECT_EQ(host().calls(), (std::vector{call("setScreenDic", {"-1"}), call("getDeviceLanguage")}));
    EXPECT_EQ(ScreenDirectionManager::share()->getScreenType(), ScreenType::Portrait);
    EXPECT_EQ(ScreenDirectionManager::share()->getSelectDic(), -1);
}

TEST_F(ClientCtrlTest, SamePreferenceWritesNothingAndCallsNoHost) {
    ClientCtrl::share()->init();
    host().clearCalls();
    ScreenDirectionManager* directions = ScreenDirectionManager::share();
    directions->setSelectDic(0);
    EXPECT_TRUE(host().calls().empty());
    // The fallback of 99 shows that the key is absent: choosing the current 0 again must not even
    // store a 0.
    EXPECT_EQ(store().getInt(SettingsKeys::kScreenDirectionSelect, 99), 99);

    directions->setSelectDic(1);
    EXPECT_EQ(host().calls(), std::vector{call("setScreenDic", {"1"})});
    EXPECT_EQ(store().getInt(SettingsKeys::kScreenDirectionSelect, 99), 1);
}

// The facade must be registered before the orientation manager hands the preference over,
// or that call would find no facade; this can only be seen in a fresh process.
[[noreturn]] void createTheFacadeFirstThing() {
    // A store of its own keeps the child process away from saved settings, and the preference must
    // be in it, with the host installed, before the facade is first requested.
    engine::SettingsStore::replaceShared(engine::SettingsStore::makeInMemory());
    engine::SettingsStore::share()->setInt(SettingsKeys::kScreenDirectionSelect, -1);
    auto host = std::make_shared<RecordingHost>();
    HostBridge::install(host);
    ClientCtrl* first = ClientCtrl::share();
    const std::vector<RecordingHost::Call> expected{{"setScreenDic", {"-1"}}};
    // The comparison on the left runs first, so the second share call has already happened when
    // the calls are checked. Exactly one hand-over in the list then proves that it did not repeat
    // the work.
    const bool ok = first == ClientCtrl::share() && host->calls() == expected &&
                    ScreenDirectionManager::share()->getSelectDic() == -1;
    // The exit code is the only result the parent test sees: 0 for success, 1 for a failed check.
    std::exit(ok ? 0 : 1);
}

TEST(ClientCtrlCreation, FirstShareHandsTheStoredPreferenceOverOnce) {
    // The threadsafe style runs the test program anew for the child, so the facade does not exist
    // there yet. A plain fork would inherit one created by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(createTheFacadeFirstThing(), ::testing::ExitedWithCode(0), "");
}

class EntryPointTest : public HostTest {};

// The flag arrives as the message's number, 1 for portrait and 0 for landscape. These entry points
// only post messages; the host is not called back.
TEST_F(EntryPointTest, SwitchScreenPostsPortraitAsOneAndLandscapeAsNoObject) {
    switchScreen(true);
    switchScreen(false);
    clickReturnButton();
    exitGame();
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgSwitchScreen", 1},
                                                    {"msgSwitchScreen", 0},
                                                    {"msgClickAndroidReturnButton", 0},
                                                    {"msgExitGame", 0}}));
    EXPECT_TRUE(host().calls().empty());
}

TEST_F(EntryPointTest, NotificationClickReportsOnlyTheThreeReminders) {
    // This fixture does not create the facade itself, so it is created here and its calls are
    // cleared before the clicks are counted.
    ClientCtrl::share();
    host().clearCalls();
    reportNotifyClickInfo(10002);
    reportNotifyClickInfo(10004);
    reportNotifyClickInfo(0);
    EXPECT_EQ(host().calls(), std::vector{call("onEvent", {"ClickNotification", "LeaveThreeDays"})});
}

TEST_F(EntryPointTest, NewThemeRefreshesTheCatalogueAnnouncesAndReportsIt) {
    // The catalogue is set up before the host offers the new pictures, so finding them later
    // depends on applyNewTheme reading the lists again.
    SkinManager::share()->init();
    host().answer("getBackGroundThemeNames", "sea.jpg,");
    host().answer("getCardBackThemeNames", "gold.png,");
    host().clearCalls();

    applyNewTheme("sea.jpg", "gold.png", "Ocean");

    SkinManager* skins = SkinManager::share();
    EXPECT_TRUE(skins->getFindNewTheme());
    EXPECT_EQ(skins->getNewGameBgName(), "sea.jpg");
    EXPECT_EQ(skins->getNewCardBackName(), "gold.png");
    // The ids 10 and 11 are looked up by file name, which works only once the refreshed lists are
    // in the catalogue.
    EXPECT_EQ(skins->getGameBgIdByGameBgName("sea.jpg"), 10);
    EXPECT_EQ(skins->getCardBgIdByGameBgName("gold.png"), 11);
    EXPECT_EQ(takeMessages(), (std::vector<Message>{{"msgShowNewThemeBoardDaily", 0}}));
    // Both lists are read before the event goes out, and the event carries the theme's name rather
    // than its file names.
    EXPECT_EQ(host().calls(), (std::vector{call("getBackGroundThemeNames"), call("getCardBackThemeNames"),
                                           call("onEvent", {"CandyThemeApply", "Ocean"})}));
}

}  // namespace
