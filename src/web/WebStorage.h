#pragma once

// The data folder in the page's IndexedDB (src/web/WebStorage.js does the work): mounted and
// read in once at the start, written back after every frame that changed a file in it. A
// refusal (the browser's quota, private browsing) raises the save alarm once, and play goes on.
class WebStorage {
public:
    static constexpr const char* kDataFolder = "/data";

    // Mounts the folder and starts reading it in; isReady() tells when it is in.
    static void mount();
    [[nodiscard]] static bool isReady();
    // Writes the folder back if a file in it changed since the last call.
    static void flushIfChanged();
};
