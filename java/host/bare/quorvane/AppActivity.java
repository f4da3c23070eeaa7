package quorvane;

/**
 * An activity of an old or stripped host: it has the game's entry points and none of the
 * methods the game calls, except one whose signature no longer matches and one that throws.
 */
public final class AppActivity {
    public static boolean portrait = false;
    public static String backgroundThemes = "";
    public static String cardBackThemes = "";
    /** Set by the test, but this host has no method to answer it with. */
    public static String deviceLanguage = "";

    private AppActivity() {}

    public static native void switchScreen(boolean portrait);
    public static native void clickReturnButton();
    public static native void applyNewTheme(String backdropName, String cardBackName, String reportValue);
    public static native void exitGame();
    public static native void reportNotifyClickInfo(int notificationId);

    /** A host whose ad service is broken: the game must clear the exception and read false. */
    public static boolean hasBanner() {
        HostCalls.record("AppActivity.hasBanner");
        throw new IllegalStateException("no ad service");
    }

    /** The game looks for "(Ljava/lang/String;)Z"; this one must not be called. */
    public static int isInstall(String packageName) {
        HostCalls.record("AppActivity.isInstall", packageName);
        return 1;
    }
}
