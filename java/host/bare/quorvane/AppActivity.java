package quorvane;

/**
 * An activity of an old or stripped host: it has the game's entry points and none of the
 * methods the game calls, except one whose signature no longer matches.
 */
public final class AppActivity {
    public static boolean portrait = false;
    public static String backgroundThemes = "";
    public static String cardBackThemes = "";

    private AppActivity() {}

    public static native void switchScreen(boolean portrait);
    public static native void clickReturnButton();
    public static native void applyNewTheme(String backdropName, String cardBackName, String reportValue);
    public static native void exitGame();
    public static native void reportNotifyClickInfo(int notificationId);

    /** The game looks for "(Ljava/lang/String;)Z"; this one must not be called. */
    public static int isInstall(String packageName) {
        HostCalls.record("AppActivity.isInstall", packageName);
        return 1;
    }
}
