#pragma once

#include <optional>
#include <string>
#include <vector>

// Where the desktop window was and how large, kept between runs in "window.json" in the data
// folder: {"x": 80, "y": 60, "width": 500, "height": 880, "maximized": false}. The file is
// the program's own; a missing, damaged or absurd one is ignored and the window starts afresh.
class WindowMemory {
public:
    static constexpr const char* kFileName = "window.json";
    // Sizes outside these bounds are not a window we made.
    static constexpr int kMinSide = 100;
    static constexpr int kMaxSide = 16384;
    // Positions are kept within this distance of the origin, so that a position plus a size
    // never leaves the range of an int (a hand-edited file may hold anything).
    static constexpr int kMaxOffset = 1 << 20;

    struct Place {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool maximized = false;
        bool operator==(const Place&) const = default;
    };
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    // `folder` is the data folder, ending in '/'.
    explicit WindowMemory(std::string folder) : path_(std::move(folder) + kFileName) {}

    [[nodiscard]] std::optional<Place> load() const;
    bool save(const Place& place) const;

    // A remembered place on today's displays: no larger than the display it is on, and moved
    // onto the first display when its top edge would be on none (a display since unplugged).
    [[nodiscard]] static Place fit(Place place, const std::vector<Area>& displays);
    // The first window on a display: tall as most of it, in the phone's 9 : 16, centred.
    [[nodiscard]] static Place firstPlace(const Area& display);

private:
    std::string path_;
};
