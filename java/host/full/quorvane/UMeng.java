package quorvane;

/** The analytics service, recording each event; its online configuration is a table. */
public final class UMeng {
    public static final java.util.Map<String, String> onlineConfig = new java.util.HashMap<>();

    private UMeng() {}

    public static void onEvent(String eventId, String value) { HostCalls.record("UMeng.onEvent", eventId, value); }
    public static void startLevel(String name) { HostCalls.record("UMeng.startLevel", name); }
    public static void finishLevel(String name) { HostCalls.record("UMeng.finishLevel", name); }
    public static void failLevel(String name) { HostCalls.record("UMeng.failLevel", name); }

    /** A group the service does not know is null, as the real service answers. */
    public static String getUMengOnlineConfig(String key) {
        HostCalls.record("UMeng.getUMengOnlineConfig", key);
        return onlineConfig.get(key);
    }
}
