#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// Reads the members of one JSON object of a layout file by name, checking each value's type
// and range. The first fault is kept as a message naming where it is ("node \"Root/ButtonOK\":
// \"opacity\" must be a whole number from 0 to 255"); later reads do nothing once there is one.
// Every getter returns true when the member is there and good, and leaves `out` alone otherwise.
// finish() reports the first member that nobody asked for, so a misspelt property is caught;
// members whose names start with "_" are notes for people and are never looked at.
class LayoutFields {
public:
    LayoutFields(const rapidjson::Value& object, std::string where, std::string& error);

    [[nodiscard]] bool has(const char* key) const;
    // The raw member (marked as read), or null.
    const rapidjson::Value* member(const char* key);

    bool number(const char* key, float& out);
    bool integer(const char* key, int& out, int min, int max);
    bool boolean(const char* key, bool& out);
    bool text(const char* key, std::string& out);
    // [x, y].
    bool vec2(const char* key, Vec2& out);
    // [width, height], neither negative.
    bool size(const char* key, Size& out);
    // A number (both axes) or [x, y].
    bool scale(const char* key, Vec2& out);
    // [x, y, width, height], the size not negative.
    bool rect(const char* key, Rect& out);
    // [r, g, b] of 0..255, or "#rrggbb".
    bool color3(const char* key, Color3B& out);
    // [r, g, b] or [r, g, b, a], or "#rrggbb" or "#rrggbbaa" (alpha 255 when left out).
    bool color4(const char* key, Color4B& out);
    // One of the given words; `index` is its position in the list.
    bool choice(const char* key, std::initializer_list<const char*> words, int& index);

    // Records a fault of this object (when there is none yet) and returns false.
    bool fail(const std::string& message);
    bool finish();
    [[nodiscard]] bool ok() const { return error_.empty(); }
    [[nodiscard]] const std::string& where() const { return where_; }

private:
    const rapidjson::Value* take(const char* key);
    bool numbers(const char* key, float* out, size_t count, const char* shape);

    const rapidjson::Value& object_;
    std::string where_;
    std::string& error_;
    std::set<std::string> read_;
};

}  // namespace engine
