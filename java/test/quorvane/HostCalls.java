package quorvane;

import java.util.ArrayList;
import java.util.List;

/** What the game asked of the host: one line per call, "Class.method(arg|arg)". */
public final class HostCalls {
    private static final List<String> calls = new ArrayList<>();

    private HostCalls() {}

    public static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                line.append('|');
            }
            line.append(args[i]);
        }
        calls.add(line.append(')').toString());
    }

    /** The calls since the last take, in order. */
    public static synchronized List<String> take() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }
}
