package quorvane;

/** An analytics class without any of the methods the game calls. */
public final class UMeng {
    public static final java.util.Map<String, String> onlineConfig = new java.util.HashMap<>();

    private UMeng() {}
}
