/*
 * Turns the members of a parsed JSON object into typed values and refuses those of the wrong type,
 * shape or range. The typed getters reach their member through take(), which notes the name as
 * read, and write `out` only once the whole value has passed. The error string belongs to the
 * caller and can be shared by several readers, so a fault found by one stops them all. finish()
 * compares the object's members with the noted names, so it has to come after the last read.
 */
#include "engine/ui/LayoutFields.h"

#include <cmath>

namespace engine {

namespace {

// The caller has already checked the length, so both digits exist. "80" gives 8 * 16 + 0 = 128.
bool hexByte(const std::string& s, size_t at, uint8_t& out) {
    int value = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = s[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        value = value * 16 + digit;
    }
    out = static_cast<uint8_t>(value);
    return true;
}

// "#rrggbb" or "#rrggbbaa" into up to four channels; false when it is neither.
bool parseHex(const std::string& s, uint8_t channels[4], size_t& count) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // A length of 7 gives 3 channels and 9 gives 4. In "#ff8000" the pairs start at 1, 3 and 5 and
    // give 255, 128 and 0.
    count = (s.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        if (!hexByte(s, 1 + 2 * i, channels[i])) return false;
    }
    return true;
}

// Channels past `count` keep what the caller put there, which is how a colour without alpha stays
// at 255. A list that fails midway has already overwritten its first channels, so callers pass a
// local array.
bool channelsOf(const rapidjson::Value& v, uint8_t channels[4], size_t& count) {
    if (v.IsString()) return parseHex(std::string(v.GetString(), v.GetStringLength()), channels, count);
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) return false;
    count = v.Size();
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255) return false;
        channels[i] = static_cast<uint8_t>(v[i].GetInt());
    }
    return true;
}

}  // namespace

// The object and the error string are held by reference and must outlive the reader. The string is
// not cleared here: a reader made on one that already holds a message reads nothing.
LayoutFields::LayoutFields(const rapidjson::Value& object, std::string where, std::string& error)
    : object_(object), where_(std::move(where)), error_(error) {}

// Does not note the name as read, so a member that is only tested here is still reported by
// finish().
bool LayoutFields::has(const char* key) const { return object_.HasMember(key); }

// Null means that the member is absent or that there was an earlier fault; ok() tells the two
// apart.
const rapidjson::Value* LayoutFields::take(const char* key) {
    if (!ok()) return nullptr;
    auto it = object_.FindMember(key);
    if (it == object_.MemberEnd()) return nullptr;
    read_.insert(key);
    return &it->value;
}

const rapidjson::Value* LayoutFields::member(const char* key) { return take(key); }

bool LayoutFields::fail(const std::string& message) {
    // Only the first message is kept, so a caller may add a general one after a getter returned
    // false without hiding the more exact one.
    if (ok()) error_ = where_ + ": " + message;
    return false;
}

bool LayoutFields::number(const char* key, float& out) {
    const rapidjson::Value* v = take(key);
    if (!v) return false;
    // The check is made on the float, because a double such as 1e39 is finite but too large for
    // one.
    if (!v->IsNumber() || !std::isfinite(static_cast<float>(v->GetDouble()))) {
        return fail(std::string("\"") + key + "\" must be a number");
    }
    out = static_cast<float>(v->GetDouble());
    return true;
}

bool LayoutFields::integer(const char* key, int& out, int min, int max) {
    const rapidjson::Value* v = take(key);
    if (!v) return false;
    // IsInt() is tested first because GetInt() is valid only after it. A value written as 3.0 is
    // held as a double and is refused.
    if (!v->IsInt() || v->GetInt() < min || v->GetInt() > max) {
        return fail(std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) +
                    " to " + std::to_string(max));
    }
    out = v->GetInt();
    return true;
}

bool LayoutFields::boolean(const char* key, bool& out) {
    const rapidjson::Value* v = take(key);
    if (!v) return false;
    if (!v->IsBool()) return fail(std::string("\"") + key + "\" must be true or false");
    out = v->GetBool();
    return true;
}

bool LayoutFields::text(const char* key, std::string& out) {
    const rapidjson::Value* v = take(key);
    if (!v) return false;
    if (!v->IsString()) return fail(std::string("\"") + key + "\" must be a text");
    out.assign(v->GetString(), v->GetStringLength());
    return true;
}

bool LayoutFields::numbers(const char* key, float* out, size_t count, const char* shape) {
    const rapidjson::Value* v = take(key);
    if (!v) return false;
    // The loop stops at the first bad element, with the earlier ones already stored. The callers
    // therefore pass a temporary array and copy it to their own `out` on success.
    bool good = v->IsArray() && v->Size() == count;
    for (rapidjson::SizeType i = 0; good && i < count; ++i) {
        good = (*v)[i].IsNumber() && std::isfinite(static_cast<float>((*v)[i].GetDouble()));
        if (good) out[i] = static_cast<float>((*v)[i].GetDouble());
    }
    if (!good) return fail(std::string("\"") + key + "\" must be " + shape);
    return true;
}

bool LayoutFields::vec2(const char* key, Vec2& out) {
    float xy[2];
    if (!numbers(key, xy, 2, "[x, y]")) return false;
    out = {xy[0], xy[1]};
    return true;
}

bool LayoutFields::size(const char* key, Size& out) {
    float wh[2];
    if (!numbers(key, wh, 2, "[width, height]")) return false;
    if (wh[0] < 0 || wh[1] < 0) return fail(std::string("\"") + key + "\" must not be negative");
    out = {wh[0], wh[1]};
    return true;
}

bool LayoutFields::scale(const char* key, Vec2& out) {
    if (!ok()) return false;
    // This lookup only chooses the form; number() or numbers() then marks the member as read. A
    // plain 0.5 becomes {0.5, 0.5}. An absent member goes on to numbers(), which returns false
    // without a fault.
    auto it = object_.FindMember(key);
    if (it != object_.MemberEnd() && it->value.IsNumber()) {
        float s = 0;
        if (!number(key, s)) return false;
        out = {s, s};
        return true;
    }
    float xy[2];
    if (!numbers(key, xy, 2, "a number or [x, y]")) return false;
    out = {xy[0], xy[1]};
    return true;
}

bool LayoutFields::rect(const char* key, Rect& out) {
    float r[4];
    if (!numbers(key, r, 4, "[x, y, width, height]")) return false;
    if (r[2] < 0 || r[3] < 0) return fail(std::string("\"") + key + "\" must not have a negative size");
    out = Rect(r[0], r[1], r[2], r[3]);
    return true;
}

bool LayoutFields::color3(const char* key, Color3B& out) {
    const rapidjson::Value* v = take(key);
    if (!v) return false;
    uint8_t c[4] = {0, 0, 0, 255};
    size_t count = 0;
    // A colour with alpha parses well but has a count of 4, so it is refused here instead of
    // losing its alpha unnoticed.
    if (!channelsOf(*v, c, count) || count != 3) {
        return fail(std::string("\"") + key + "\" must be [r, g, b] of 0 to 255 or \"#rrggbb\"");
    }
    out = {c[0], c[1], c[2]};
    return true;
}

bool LayoutFields::color4(const char* key, Color4B& out) {
    const rapidjson::Value* v = take(key);
    if (!v) return false;
    uint8_t c[4] = {0, 0, 0, 255};
    size_t count = 0;
    if (!channelsOf(*v, c, count)) {
        return fail(std::string("\"") + key +
                    "\" must be [r, g, b] or [r, g, b, a] of 0 to 255, or \"#rrggbb\" or \"#rrggbbaa\"");
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool LayoutFields::choice(const char* key, std::initializer_list<const char*> words, int& index) {
    std::string word;
    if (!text(key, word)) return false;
    int i = 0;
    std::string list;
    // The list for the message grows with each word that does not match, so it is complete when
    // the loop runs out. Callers use `index` as an enum value or a table position, which makes the
    // order of the words matter.
    for (const char* w : words) {
        if (word == w) {
            index = i;
            return true;
        }
        list += std::string(i ? ", " : "") + "\"" + w + "\"";
        ++i;
    }
    return fail(std::string("\"") + key + "\" must be one of " + list);
}

bool LayoutFields::finish() {
    if (!ok()) return false;
    for (auto it = object_.MemberBegin(); it != object_.MemberEnd(); ++it) {
        const std::string name(it->name.GetString(), it->name.GetStringLength());
        if (!name.empty() && name[0] == '_') continue;
        // A property that is valid elsewhere but was not asked for on this object counts as
        // unknown too.
        if (read_.count(name) == 0) return fail("unknown property \"" + name + "\"");
    }
    return true;
}

}  // namespace engine
