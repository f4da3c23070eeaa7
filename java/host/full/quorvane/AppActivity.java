package quorvane;

/** The activity as the game sees it: every host method it calls, recording each call. */
public final class AppActivity {
    /** Answers the test sets before calling into the game. */
    public static boolean portrait = false;
    public static String backgroundThemes = "";
    public static String cardBackThemes = "";
    public static String deviceLanguage = "";

    private AppActivity() {}

    public static native void switchScreen(boolean portrait);
    public static native void clickReturnButton();
    public static native void applyNewTheme(String backdropName, String cardBackName, String reportValue);
    public static native void exitGame();
    public static native void reportNotifyClickInfo(int notificationId);

    public static boolean isScreenOriatationPortrait() {
        HostCalls.record("AppActivity.isScreenOriatationPortrait");
        return portrait;
    }

    public static void urlView(String url) { HostCalls.record("AppActivity.urlView", url); }
    public static void mailTo(String address) { HostCalls.record("AppActivity.mailTo", address); }
    public static void popChildProtectWindow() { HostCalls.record("AppActivity.popChildProtectWindow"); }
    public static void showGameAdsPrepare() { HostCalls.record("AppActivity.showGameAdsPrepare"); }
    public static void showGameAds() { HostCalls.record("AppActivity.showGameAds"); }
    public static void tryToHideMoreGameIcon() { HostCalls.record("AppActivity.tryToHideMoreGameIcon"); }
    public static void showBanner() { HostCalls.record("AppActivity.showBanner"); }
    public static void hideBanner() { HostCalls.record("AppActivity.hideBanner"); }

    public static boolean hasBanner() {
        HostCalls.record("AppActivity.hasBanner");
        return true;
    }

    public static boolean isDevAdOn() {
        HostCalls.record("AppActivity.isDevAdOn");
        return true;
    }

    public static void moreGameIcon() { HostCalls.record("AppActivity.moreGameIcon"); }
    public static void showExitGameBoard() { HostCalls.record("AppActivity.showExitGameBoard"); }
    public static void setScreenDic(int direction) { HostCalls.record("AppActivity.setScreenDic", direction); }

    public static int getScreenWidth() {
        HostCalls.record("AppActivity.getScreenWidth");
        return 1080;
    }

    public static int getScreenHeight() {
        HostCalls.record("AppActivity.getScreenHeight");
        return 2340;
    }

    public static void googleInvite() { HostCalls.record("AppActivity.googleInvite"); }
    public static void googleRank() { HostCalls.record("AppActivity.googleRank"); }

    public static void submitScore(String boardId, int value) {
        HostCalls.record("AppActivity.submitScore", boardId, value);
    }

    public static String getAllBackGroundTheme() {
        HostCalls.record("AppActivity.getAllBackGroundTheme");
        return backgroundThemes;
    }

    public static String getAllCardBackTheme() {
        HostCalls.record("AppActivity.getAllCardBackTheme");
        return cardBackThemes;
    }

    public static boolean isInstall(String packageName) {
        HostCalls.record("AppActivity.isInstall", packageName);
        return packageName.startsWith("installed.");
    }

    public static void adjustEvent(String token) { HostCalls.record("AppActivity.adjustEvent", token); }

    /** A phone answers Locale.getDefault().getLanguage(). */
    public static String getDeviceLanguage() {
        HostCalls.record("AppActivity.getDeviceLanguage");
        return deviceLanguage;
    }
}
