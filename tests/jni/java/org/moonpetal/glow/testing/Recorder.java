package org.moonpetal.glow.testing;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

// What the stand-ins for the host's classes received, in order, as
// "role.method:argument" lines.
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    // When set, every stand-in method throws after recording its call.
    public static volatile boolean failing;

    public static synchronized void record(String what) {
        calls.add(what);
        if (failing) throw new IllegalStateException("host stand-in failed on " + what);
    }

    // The calls so far as UTF-8 lines, forgetting them.
    public static synchronized byte[] take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all.getBytes(StandardCharsets.UTF_8);
    }

    // Loads the game's library the way the host does, so JNI_OnLoad finds the
    // host's classes through this class's loader.
    public static void load(String path) {
        System.load(path);
    }
}
