/*
 * Checks which advertising calls reach the host under a given rule text and player history. A test
 * puts the rules into the host's online configuration and the play count, win count and rated flag
 * into the settings store, calls AdPolicy, then compares what the host recorded. Recorded calls
 * add up within a test, so a later count includes the earlier calls.
 */
#include <string>

#include "game/SettingsKeys.h"
#include "host/AdPolicy.h"
#include "host/HostServices.h"
#include "host/HostTestFixture.h"

namespace {

class AdPolicyTest : public HostTest {
protected:
    void setAdOptions(const std::string& text) { host().setOnlineConfig("in_app_ad_opts", text); }
    // Writes all three values each time, so a call without the last argument also clears an
    // earlier rating.
    void setCounters(int plays, int wins, bool rated = false) {
        store().setInt(SettingsKeys::kTotalPlayNum, plays);
        store().setInt(SettingsKeys::kTotalWinNum, wins);
        store().setBool(SettingsKeys::kHasAlreadyRateUs, rated);
    }
};

struct InterstitialCase {
    const char* options;
    int wins;
    bool rated;
    bool shown;
};

class InterstitialRule : public AdPolicyTest, public ::testing::WithParamInterface<InterstitialCase> {};

// Five plays clear the bar checked by InterstitialsWaitForTheSecondGame, so only the options, the
// wins and the rating decide a row. Preparing and showing must reach the same decision, and the
// two together report a single AdsNewGame event.
TEST_P(InterstitialRule, PreparesAndShowsOnlyOnTheWinCountsTheRuleNames) {
    const InterstitialCase& c = GetParam();
    setAdOptions(c.options);
    setCounters(5, c.wins, c.rated);

    AdPolicy::tryToPreGameAds();
    AdPolicy::tryToShowGameAds();

    const int expected = c.shown ? 1 : 0;
    EXPECT_EQ(host().countOf("showGameAdsPrepare"), expected);
    EXPECT_EQ(host().countOf("showGameAds"), expected);
    EXPECT_EQ(host().callsTo("onEvent"), c.shown ? std::vector{call("onEvent", {"AdsNewGame", "AdsNewGame"})}
                                                 : std::vector<RecordingHost::Call>{});
}

// With a start of 3 and a rule of 2, 2 wins are even but too few, 3 are enough but odd, and 4 pass
// both checks. A start written as 0 demands a rating, while a missing start does not: the unrated
// row with 0 wins is shown.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialRule,
    ::testing::Values(
        // From three wins on, every even win count.
        InterstitialCase{"{interstitial_start=3}{ad_interstitial=2}", 2, false, false},
        InterstitialCase{"{interstitial_start=3}{ad_interstitial=2}", 3, false, false},
        InterstitialCase{"{interstitial_start=3}{ad_interstitial=2}", 4, false, true},
        InterstitialCase{"{interstitial_start=3}{ad_interstitial=2}", 6, false, true},
        // "0" keeps interstitials for players who have rated.
        InterstitialCase{"{interstitial_start=0}{ad_interstitial=2}", 4, false, false},
        InterstitialCase{"{interstitial_start=0}{ad_interstitial=2}", 4, true, true},
        InterstitialCase{"{interstitial_start=0}{ad_interstitial=2}", 5, true, false},
        // A missing start is 0; a rule of "0", empty or not a number shows nothing.
        InterstitialCase{"{ad_interstitial=1}", 0, false, true},
        InterstitialCase{"{ad_interstitial=0}", 4, false, false}, InterstitialCase{"", 4, false, false},
        InterstitialCase{"{ad_interstitial=often}", 4, false, false},
        // The rule's integer part counts; "0.5" has none, so only a winless player qualifies.
        InterstitialCase{"{ad_interstitial=2.9}", 4, false, true},
        InterstitialCase{"{ad_interstitial=0.5}", 0, false, true},
        InterstitialCase{"{ad_interstitial=0.5}", 1, false, false},
        // A negative rule means never.
        InterstitialCase{"{ad_interstitial=-1}", 0, false, false},
        InterstitialCase{"{ad_interstitial=-0.5}", 4, true, false},
        // A huge rule does not overflow: only a win count of 0 is a multiple of it.
        InterstitialCase{"{ad_interstitial=1e30}", 0, false, true},
        InterstitialCase{"{ad_interstitial=1e30}", 7, false, false}));

// Zero wins is a multiple of 1, so the win rule holds in both halves and the play count alone
// makes the difference.
TEST_F(AdPolicyTest, InterstitialsWaitForTheSecondGame) {
    setAdOptions("{ad_interstitial=1}");
    setCounters(1, 0);
    AdPolicy::tryToPreGameAds();
    AdPolicy::tryToShowGameAds();
    EXPECT_EQ(host().countOf("showGameAdsPrepare"), 0);
    EXPECT_EQ(host().countOf("showGameAds"), 0);

    setCounters(2, 0);
    AdPolicy::tryToPreGameAds();
    AdPolicy::tryToShowGameAds();
    EXPECT_EQ(host().countOf("showGameAdsPrepare"), 1);
    EXPECT_EQ(host().countOf("showGameAds"), 1);
}

// The whole call list is compared: in landscape the orientation question is all the host hears.
TEST_F(AdPolicyTest, BannerIsNeverAskedForInLandscape) {
    setAdOptions("{ad_banner=1}{banner_start=}");
    setCounters(5, 5);
    host().answer("isScreenOriatationPortrait", "false");
    EXPECT_FALSE(AdPolicy::tryToShowBanner());
    EXPECT_EQ(host().calls(), std::vector{call("isScreenOriatationPortrait")});
}

TEST_F(AdPolicyTest, BannerFollowsTheWinThresholdInPortrait) {
    setAdOptions("{ad_banner=1}{banner_start=3}");
    setCounters(5, 2);
    EXPECT_FALSE(AdPolicy::tryToShowBanner());
    setCounters(5, 3);
    EXPECT_TRUE(AdPolicy::tryToShowBanner());
    EXPECT_EQ(host().countOf("showBanner"), 1);
    EXPECT_EQ(host().countOf("hasBanner"), 0);  // asked only for rated-only banners

    // Still 3 wins and 5 plays, so the changed ad_banner value alone turns the banner off, and the
    // count stays at the earlier 1.
    setAdOptions("{ad_banner=2}{banner_start=3}");
    EXPECT_FALSE(AdPolicy::tryToShowBanner());
    EXPECT_EQ(host().countOf("showBanner"), 1);
}

// The return value tells whether the rule holds, not whether a banner was requested: with one play
// it is true although the host gets no showBanner.
TEST_F(AdPolicyTest, BannerRuleHoldsButTheFirstGameGetsNoBanner) {
    setAdOptions("{ad_banner=1}");
    setCounters(1, 0);
    EXPECT_TRUE(AdPolicy::tryToShowBanner());
    EXPECT_EQ(host().countOf("showBanner"), 0);
}

// A start of 0 checks the rating first, so an unrated player costs no hasBanner call. A rated one
// does, and the host's answer then decides.
TEST_F(AdPolicyTest, RatedOnlyBannerNeedsRatingAndAnAvailableBanner) {
    setAdOptions("{ad_banner=1}{banner_start=0}");
    setCounters(5, 9, false);
    EXPECT_FALSE(AdPolicy::tryToShowBanner());
    EXPECT_EQ(host().countOf("hasBanner"), 0);

    setCounters(5, 9, true);
    EXPECT_FALSE(AdPolicy::tryToShowBanner());  // the host has none
    EXPECT_EQ(host().countOf("hasBanner"), 1);

    host().answer("hasBanner", "true");
    EXPECT_TRUE(AdPolicy::tryToShowBanner());
    EXPECT_EQ(host().countOf("showBanner"), 1);
}

// With both counters at 0 the calls still go out, and both ways of hiding end in the same
// hideBanner call.
TEST_F(AdPolicyTest, HidingAndTheExitDialogAlwaysReachTheHost) {
    setCounters(0, 0);
    AdPolicy::tryToHideBanner();
    AdPolicy::hideBanner();
    AdPolicy::showExitBoard();
    AdPolicy::moreGameIcon();
    EXPECT_EQ(host().calls(), (std::vector{call("hideBanner"), call("hideBanner"), call("showExitBoard"),
                                           call("moreGameIcon")}));
}

TEST_F(AdPolicyTest, MoreGamesIconIsOfferedWhileSomePromotedAppIsMissing) {
    EXPECT_FALSE(AdPolicy::isMoreGameIconOffered());
    EXPECT_EQ(host().countOf("isInstall"), 0);

    host().answer("isDevAdOn", "true");
    // The space after the comma must not become part of the package name, or the answer given for
    // com.b below would not be found and the icon would stay on offer.
    host().setOnlineConfig("dev_ctrl", "{dev=com.a, com.b}");
    host().answer("isInstall", "com.a", "true");
    EXPECT_TRUE(AdPolicy::isMoreGameIconOffered());

    host().answer("isInstall", "com.b", "true");
    EXPECT_FALSE(AdPolicy::isMoreGameIconOffered());

    host().setOnlineConfig("dev_ctrl", "");
    EXPECT_FALSE(AdPolicy::isMoreGameIconOffered());  // nothing to promote
}

// No ad options are set, yet the banner request made on the facade arrives.
TEST_F(AdPolicyTest, CompanionsAreReachedThroughTheHostFacade) {
    setCounters(3, 0);
    HostServices::share()->showBanner();
    EXPECT_TRUE(HostServices::share()->isPortrait());
    EXPECT_EQ(host().countOf("showBanner"), 1);
}

}  // namespace
