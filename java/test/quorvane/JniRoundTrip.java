package quorvane;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Loads the game's JNI library into a real JVM, calls its five entry points and, through the
 * probe library, every host method; checks names, signatures, arguments, results and texts.
 * Usage: JniRoundTrip <game library> <probe library> <full|bare> <data dir>
 * "full" runs against a host with every method; "bare" against one that lacks them, where
 * every call must give its default and nothing may reach Java.
 */
public final class JniRoundTrip {
    private static final String ACCENTED = "Café crème brûlée";
    private static final String CHINESE = "纸牌金字塔";
    private static final String BEYOND_BMP = "A\uD83C\uDCA1 ace 🂮";  // U+1F0A1, U+1F0AE
    private static final String WITH_NUL = "before\u0000after é";

    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;

    private JniRoundTrip() {}

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) {
            failures.add(what);
        }
    }

    private static void checkEquals(Object expected, Object actual, String what) {
        check(java.util.Objects.equals(expected, actual),
              what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    private static byte[] utf8(String text) { return text.getBytes(StandardCharsets.UTF_8); }

    private static String text(byte[] bytes) {
        return bytes == null ? null : new String(bytes, StandardCharsets.UTF_8);
    }

    private static List<String> calls(String... lines) { return Arrays.asList(lines); }

    /** One host-method call and what the host must see and answer. */
    private static final class Row {
        final String wrapper;
        final String a;
        final String b;
        final int x;
        final int y;
        final String result;  // null for an action
        final String recorded;

        Row(String wrapper, String a, String b, int x, int y, String result, String recorded) {
            this.wrapper = wrapper;
            this.a = a;
            this.b = b;
            this.x = x;
            this.y = y;
            this.result = result;
            this.recorded = recorded;
        }
    }

    private static Row action(String wrapper, String recorded) {
        return new Row(wrapper, "", "", 0, 0, null, recorded);
    }

    private static List<Row> fullHostRows() {
        return List.of(
            new Row("isScreenOriatationPortrait", "", "", 0, 0, "false", "AppActivity.isScreenOriatationPortrait()"),
            new Row("urlView", ACCENTED, "", 0, 0, null, "AppActivity.urlView(" + ACCENTED + ")"),
            new Row("mailTo", "mailto:支持@例子.中国", "", 0, 0, null, "AppActivity.mailTo(mailto:支持@例子.中国)"),
            new Row("setNotification", CHINESE, BEYOND_BMP, 86400000, 10001, null,
                    "UnityNotificationManager.SetNotification(" + CHINESE + "|" + BEYOND_BMP + "|86400000|10001)"),
            action("popChildProtectWindow", "AppActivity.popChildProtectWindow()"),
            action("showGameAdsPrepare", "AppActivity.showGameAdsPrepare()"),
            action("showGameAds", "AppActivity.showGameAds()"),
            action("tryToHideMoreGameIcon", "AppActivity.tryToHideMoreGameIcon()"),
            action("showBanner", "AppActivity.showBanner()"),
            action("hideBanner", "AppActivity.hideBanner()"),
            new Row("hasBanner", "", "", 0, 0, "true", "AppActivity.hasBanner()"),
            new Row("isDevAdOn", "", "", 0, 0, "true", "AppActivity.isDevAdOn()"),
            action("moreGameIcon", "AppActivity.moreGameIcon()"),
            action("showExitBoard", "AppActivity.showExitGameBoard()"),
            new Row("setScreenDic", "", "", -1, 0, null, "AppActivity.setScreenDic(-1)"),
            new Row("getScreenWidth", "", "", 0, 0, "1080", "AppActivity.getScreenWidth()"),
            new Row("getScreenHeight", "", "", 0, 0, "2340", "AppActivity.getScreenHeight()"),
            action("googleInvite", "AppActivity.googleInvite()"),
            action("googleRank", "AppActivity.googleRank()"),
            new Row("submitLeader", "pyramid_best_score", "", 1234, 0, null, "AppActivity.submitScore(pyramid_best_score|1234)"),
            new Row("onEvent", ACCENTED, WITH_NUL, 0, 0, null, "UMeng.onEvent(" + ACCENTED + "|" + WITH_NUL + ")"),
            new Row("startLevel", "daily-7", "", 0, 0, null, "UMeng.startLevel(daily-7)"),
            new Row("finishLevel", CHINESE, "", 0, 0, null, "UMeng.finishLevel(" + CHINESE + ")"),
            new Row("failLevel", BEYOND_BMP, "", 0, 0, null, "UMeng.failLevel(" + BEYOND_BMP + ")"),
            new Row("getUMengOnlineConfig", "in_app_ad_opts", "", 0, 0, "{ad_banner=1}{名字=值🂡}",
                    "UMeng.getUMengOnlineConfig(in_app_ad_opts)"),
            new Row("getUMengOnlineConfig", "no_such_group", "", 0, 0, "", "UMeng.getUMengOnlineConfig(no_such_group)"),
            new Row("getBackGroundThemeNames", "", "", 0, 0, "山水.jpg,../escape.jpg,", "AppActivity.getAllBackGroundTheme()"),
            new Row("getCardBackThemeNames", "", "", 0, 0, "Été🂡.png,", "AppActivity.getAllCardBackTheme()"),
            new Row("isInstall", "installed.app", "", 0, 0, "true", "AppActivity.isInstall(installed.app)"),
            new Row("isInstall", "其他.app", "", 0, 0, "false", "AppActivity.isInstall(其他.app)"),
            new Row("adjustEvent", "tok3n", "", 0, 0, null, "AppActivity.adjustEvent(tok3n)"),
            new Row("getDeviceLanguage", "", "", 0, 0, "de", "AppActivity.getDeviceLanguage()"));
    }

    /**
     * Without the methods every call answers its default and nothing reaches Java; the bare
     * host's throwing hasBanner is called and reads as false.
     */
    private static List<Row> bareHostRows() {
        List<Row> rows = new ArrayList<>();
        for (Row full : fullHostRows()) {
            String fallback = null;
            switch (full.wrapper) {
                case "isScreenOriatationPortrait": fallback = "true"; break;
                case "hasBanner": case "isDevAdOn": case "isInstall": fallback = "false"; break;
                case "getScreenWidth": case "getScreenHeight": fallback = "0"; break;
                case "getUMengOnlineConfig": case "getBackGroundThemeNames": case "getCardBackThemeNames":
                case "getDeviceLanguage":
                    fallback = ""; break;
                default: break;
            }
            String recorded = full.wrapper.equals("hasBanner") ? full.recorded : null;
            rows.add(new Row(full.wrapper, full.a, full.b, full.x, full.y, fallback, recorded));
        }
        return rows;
    }

    private static void checkHostMethods(boolean full) {
        for (Row row : full ? fullHostRows() : bareHostRows()) {
            String result = text(HostProbe.call(row.wrapper, utf8(row.a), utf8(row.b), row.x, row.y));
            checkEquals(row.result, result, row.wrapper + " result");
            checkEquals(row.recorded == null ? calls() : calls(row.recorded), HostCalls.take(), row.wrapper + " call");
        }
        HostProbe.callFromNativeThread(utf8("ThreadEvent"), utf8(CHINESE));
        checkEquals(full ? calls("UMeng.onEvent(ThreadEvent|" + CHINESE + ")") : calls(), HostCalls.take(),
                    "event from a native thread");
    }

    private static void checkEntryPoints(boolean full, String dataDir) {
        AppActivity.switchScreen(true);
        AppActivity.switchScreen(false);
        AppActivity.clickReturnButton();
        AppActivity.exitGame();
        checkEquals(Arrays.asList("msgSwitchScreen:1", "msgSwitchScreen:0", "msgClickAndroidReturnButton:0",
                                  "msgExitGame:0"),
                    Arrays.asList(HostProbe.takeMessages()), "messages of the entry points");
        checkEquals(calls(), HostCalls.take(), "entry points that only post");

        // The first click creates the host facade, which hands the orientation preference over.
        AppActivity.reportNotifyClickInfo(10002);
        checkEquals(full ? calls("AppActivity.setScreenDic(0)", "UMeng.onEvent(ClickNotification|LeaveThreeDays)")
                         : calls(),
                    HostCalls.take(), "notification 10002");
        AppActivity.reportNotifyClickInfo(10004);
        AppActivity.reportNotifyClickInfo(0);
        checkEquals(calls(), HostCalls.take(), "notifications outside 10001..10003");

        AppActivity.applyNewTheme("背景.jpg", "Cárd-Back🂡.png", "Thème 🂡");
        checkEquals(full ? calls("AppActivity.getAllBackGroundTheme()", "AppActivity.getAllCardBackTheme()",
                                 "AppActivity.getAllBackGroundTheme()", "AppActivity.getAllCardBackTheme()",
                                 "UMeng.onEvent(CandyThemeApply|Thème 🂡)")
                         : calls(),
                    HostCalls.take(), "new theme");
        checkEquals(Arrays.asList("msgShowNewThemeBoardDaily:0"), Arrays.asList(HostProbe.takeMessages()),
                    "new theme message");
        byte[][] skin = HostProbe.skinState();
        checkEquals("true", text(skin[0]), "theme announced");
        checkEquals("背景.jpg", text(skin[1]), "announced backdrop");
        checkEquals("Cárd-Back🂡.png", text(skin[2]), "announced card back");
        checkEquals(full ? "11" : "9", text(skin[3]), "backdrops");
        checkEquals(full ? "11" : "10", text(skin[4]), "card backs");
        if (full) {
            checkEquals(dataDir + "/background/山水.jpg", text(skin[5]), "downloaded backdrop path");
            checkEquals("", text(skin[6]), "a name leaving its folder has no path");
        }
    }

    /**
     * The launch asks the phone for its language, and the first start takes it over the
     * environment (the test runs with LANGUAGE=fr_FR:en); a host without the method leaves the
     * environment's language.
     */
    private static void checkFirstStartLanguage(boolean full) {
        String language = text(HostProbe.firstStartLanguage());
        checkEquals(full ? "German" : "French", language, "language of the first start");
        long asked = HostCalls.take().stream().filter(c -> c.equals("AppActivity.getDeviceLanguage()")).count();
        checkEquals(full ? 1L : 0L, asked, "the launch asks the host for the device language");
    }

    public static void main(String[] args) {
        if (args.length != 4) {
            System.err.println("usage: JniRoundTrip <game library> <probe library> <full|bare> <data dir>");
            System.exit(2);
        }
        boolean full = args[2].equals("full");
        String dataDir = args[3];
        AppActivity.portrait = false;
        AppActivity.backgroundThemes = "山水.jpg,../escape.jpg,";
        AppActivity.cardBackThemes = "Été🂡.png,";
        UMeng.onlineConfig.put("in_app_ad_opts", "{ad_banner=1}{名字=值🂡}");
        AppActivity.deviceLanguage = "de";

        System.load(args[0]);
        System.load(args[1]);
        HostProbe.setDataDir(dataDir);
        HostProbe.watchMessages();

        try {
            checkEntryPoints(full, dataDir);
            checkHostMethods(full);
            checkFirstStartLanguage(full);
        } catch (Throwable error) {
            failures.add("threw " + error);
            error.printStackTrace();
        }

        for (String failure : failures) {
            System.err.println("FAILED: " + failure);
        }
        System.out.println((full ? "full" : "bare") + " host: " + (checks - failures.size()) + " of " + checks
                           + " checks passed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
