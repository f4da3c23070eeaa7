package quorvane;

/**
 * Test-only natives of the probe library: they make the game's library call host methods and
 * show what its entry points did. Texts cross as UTF-8 bytes so that the conversion under test
 * is the game's own, in both directions.
 */
public final class HostProbe {
    private HostProbe() {}

    /** Points the game's writable directory somewhere harmless. */
    public static native void setDataDir(String path);

    /**
     * Calls one host-method wrapper by its C++ name with texts a, b and numbers x, y as it
     * needs them; returns its result as UTF-8 ("true"/"false", decimal, the text) or null.
     */
    public static native byte[] call(String wrapper, byte[] a, byte[] b, int x, int y);

    /** Sends an analytics event from a thread that Java has never seen. */
    public static native void callFromNativeThread(byte[] eventId, byte[] value);

    /** Starts recording the messages the entry points post ("name:object"). */
    public static native void watchMessages();
    public static native String[] takeMessages();

    /**
     * The theme catalogue: announced flag, announced backdrop and card back names, the numbers
     * of backdrops and card backs, then the path of every backdrop after the built-in ones.
     */
    public static native byte[][] skinState();

    /**
     * Runs the host facade's launch step, then builds the localisation as a first start does:
     * the name of its language ("German").
     */
    public static native byte[] firstStartLanguage();
}
