#pragma once

// When to ask the host for ads: interstitials at game starts, the banner while the bottom menu
// is away, the exit dialog and the more-games icon. The decisions read the online group
// "in_app_ad_opts" and the play, win and rating counters. Stateless; reached as
// HostServices::share()->... or directly.
class AdPolicy {
public:
    // Requests that apply the play-count condition (more than one game played).
    static void showGameAdsPrepare();
    static void showGameAds();
    static void showBanner();
    static void hideBanner();
    [[nodiscard]] static bool hasBanner();

    // The interstitial rule with showGameAdsPrepare / showGameAds as its action.
    static void tryToPreGameAds();
    static void tryToShowGameAds();
    // The banner rule (portrait only); true when the banner was asked for.
    static bool tryToShowBanner();
    static void tryToHideBanner();

    static void showExitBoard();
    [[nodiscard]] static bool isDevAdOn();
    static void moreGameIcon();
    // The more-games icon is offered when the host's cross-promotion is on and not every
    // package named in "dev_ctrl" / "dev" is installed.
    [[nodiscard]] static bool isMoreGameIconOffered();

private:
    static void applyInterstitialRule(void (*action)());
};
