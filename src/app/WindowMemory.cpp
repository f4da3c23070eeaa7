/*
 * Stores the window's place as a small JSON file and does the arithmetic that puts a window on a
 * display. load() turns down a file it cannot use, and fit() then adapts the place to the displays
 * present; firstPlace() serves when there is no place to adapt. fit() and firstPlace() touch
 * neither the file nor a window, so they depend on their arguments alone.
 */
#include "app/WindowMemory.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "engine/platform/FileSystem.h"

namespace {

// The first window takes this share of the display's height.
constexpr double kFirstHeightShare = 0.85;
// Width over height, 0.5625: firstPlace() multiplies a height by it and divides a width by it.
constexpr double kPhoneAspect = 9.0 / 16.0;
// How much of the window's top edge must lie on a display for the player to grab it.
constexpr int kGrabbable = 40;

// A missing key, a string, a fraction or a number too large for an int gives false and leaves
// `out` as it was.
bool readInt(const rapidjson::Value& object, const char* key, int& out) {
    const auto member = object.FindMember(key);
    if (member == object.MemberEnd() || !member->value.IsInt()) return false;
    out = member->value.GetInt();
    return true;
}

bool plausible(int side) { return side >= WindowMemory::kMinSide && side <= WindowMemory::kMaxSide; }

// The place with its position and size in the bounds that keep every sum of them an int.
WindowMemory::Place clamped(WindowMemory::Place p) {
    p.x = std::clamp(p.x, -WindowMemory::kMaxOffset, WindowMemory::kMaxOffset);
    p.y = std::clamp(p.y, -WindowMemory::kMaxOffset, WindowMemory::kMaxOffset);
    p.width = std::clamp(p.width, WindowMemory::kMinSide, WindowMemory::kMaxSide);
    p.height = std::clamp(p.height, WindowMemory::kMinSide, WindowMemory::kMaxSide);
    return p;
}

WindowMemory::Area clamped(WindowMemory::Area a) {
    a.x = std::clamp(a.x, -WindowMemory::kMaxOffset, WindowMemory::kMaxOffset);
    a.y = std::clamp(a.y, -WindowMemory::kMaxOffset, WindowMemory::kMaxOffset);
    a.width = std::clamp(a.width, 1, WindowMemory::kMaxOffset);
    a.height = std::clamp(a.height, 1, WindowMemory::kMaxOffset);
    return a;
}

// Whether a strip of the window's top edge lies on the area.
bool topEdgeOn(const WindowMemory::Place& p, const WindowMemory::Area& a) {
    // The overlap is negative when the two lie apart. A window 500 wide at x = -460 shows 40
    // pixels on a display starting at 0, just enough; on a display 1080 high from y = 0, its top
    // may be at 1039 but not at 1040.
    const int left = std::max(p.x, a.x);
    const int right = std::min(p.x + p.width, a.x + a.width);
    return right - left >= kGrabbable && p.y >= a.y && p.y < a.y + a.height - kGrabbable;
}

}  // namespace

std::optional<WindowMemory::Place> WindowMemory::load() const {
    if (!engine::FileSystem::isPlainFile(path_)) return std::nullopt;
    const std::optional<std::string> text = engine::FileSystem::share()->readFile(path_);
    if (!text || text->size() > 4096) return std::nullopt;
    rapidjson::Document doc;
    if (doc.Parse(text->c_str(), text->size()).HasParseError() || !doc.IsObject()) return std::nullopt;
    Place p;
    if (!readInt(doc, "x", p.x) || !readInt(doc, "y", p.y) || !readInt(doc, "width", p.width) ||
        !readInt(doc, "height", p.height) || !plausible(p.width) || !plausible(p.height)) {
        return std::nullopt;
    }
    const rapidjson::Value& root = doc;
    // Unlike the four numbers, this key is optional: absent or not a boolean, it means false.
    const auto maximized = root.FindMember("maximized");
    p.maximized = maximized != root.MemberEnd() && maximized->value.IsBool() && maximized->value.GetBool();
    // The sides have passed plausible(), so only x and y can change here.
    return clamped(p);
}

// Writes the keys load() reads. Nothing is checked against the bounds here; load() does that on
// the way back in.
bool WindowMemory::save(const Place& place) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("x");
    writer.Int(place.x);
    writer.Key("y");
    writer.Int(place.y);
    writer.Key("width");
    writer.Int(place.width);
    writer.Key("height");
    writer.Int(place.height);
    writer.Key("maximized");
    writer.Bool(place.maximized);
    writer.EndObject();
    return engine::FileSystem::writeFileAtomically(path_,
                                                   std::string(buffer.GetString(), buffer.GetSize()) + "\n");
}

WindowMemory::Place WindowMemory::fit(Place place, const std::vector<Area>& given) {
    place = clamped(place);
    if (given.empty()) return place;
    std::vector<Area> displays;
    for (const Area& a : given) displays.push_back(clamped(a));
    const auto home = std::find_if(displays.begin(), displays.end(),
                                   [&place](const Area& a) { return topEdgeOn(place, a); });
    const Area& area = home == displays.end() ? displays.front() : *home;
    // Too large for the display: shrink, keeping the shape.
    const double scale =
        std::min({1.0, double(area.width) / place.width, double(area.height) / place.height});
    // One scale for both sides, at most 1, so a window is never enlarged to fill a display: 1000 x
    // 2000 on 1920 x 1000 gives 0.5 and so 500 x 1000. kMinSide wins even on a smaller display.
    place.width = std::max(kMinSide, static_cast<int>(place.width * scale));
    place.height = std::max(kMinSide, static_cast<int>(place.height * scale));
    if (home == displays.end()) {
        place.x = area.x + (area.width - place.width) / 2;
        place.y = area.y + (area.height - place.height) / 2;
    } else {
        // The inner min pulls the far edge in: 500 wide at x = 1700 on a display 1920 wide from 0
        // moves to 1420. The outer max comes last, so a window larger than the area keeps its left
        // and top edges on it; std::clamp would have its bounds crossed there.
        place.x = std::max(area.x, std::min(place.x, area.x + area.width - place.width));
        place.y = std::max(area.y, std::min(place.y, area.y + area.height - place.height));
    }
    return place;
}

WindowMemory::Place WindowMemory::firstPlace(const Area& display) {
    Place p;
    p.height = std::max(kMinSide, static_cast<int>(display.height * kFirstHeightShare));
    p.width = std::max(kMinSide, static_cast<int>(p.height * kPhoneAspect));
    // On a display of 400 x 1000 the height of 850 asks for a width of 478, so the width becomes
    // 400 and the height follows as 711.
    if (p.width > display.width) {
        p.width = std::max(kMinSide, display.width);
        p.height = std::max(kMinSide, static_cast<int>(p.width / kPhoneAspect));
    }
    p.x = display.x + (display.width - p.width) / 2;
    p.y = display.y + (display.height - p.height) / 2;
    return p;
}
