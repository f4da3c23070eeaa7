package quorvane;

/** The local-notification manager, recording each notification scheduled. */
public final class UnityNotificationManager {
    private UnityNotificationManager() {}

    public static void SetNotification(String title, String text, int delayMs, int id) {
        HostCalls.record("UnityNotificationManager.SetNotification", title, text, delayMs, id);
    }
}
