/*
 * Reads an XML property list into a tree of Plist values and looks values up in it with fallbacks.
 * parse() finds the root value, and readValue() and readDict() call each other down the tree; a
 * failure at any level discards the whole document. The tree copies its text, so it outlives the
 * XML document. Lookups go through find(), and the typed getters convert between kinds where they
 * can.
 */
#include "engine/fx/Plist.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Bounds the recursion, and with it the stack a deeply nested file can use. The root counts as
// depth 0.
constexpr int kMaxDepth = 64;  // deeper nesting is not a property list we wrote

std::optional<double> readNumber(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (!*begin) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
    // The whole text must be a number: "12px" stops at the p and is refused, as is "abc", where
    // nothing converts. The finite check refuses "inf", "nan" and overflow such as "1e999".
    if (!end || *end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<Plist> readValue(const tinyxml2::XMLElement* e, int depth);

std::optional<Plist> readDict(const tinyxml2::XMLElement* e, int depth) {
    std::map<std::string, Plist> members;
    for (const auto* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
        // Stray elements where a key is expected are skipped; a last key with no value after it
        // ends the dictionary.
        if (std::strcmp(child->Name(), "key") != 0) continue;
        const auto* valueElement = child->NextSiblingElement();
        if (!valueElement) break;
        auto value = readValue(valueElement, depth + 1);
        if (!value) return std::nullopt;
        // A repeated key keeps its last value, and an empty key element is stored under the empty
        // string.
        members[child->GetText() ? child->GetText() : ""] = std::move(*value);
        // Steps onto the value just read, so the loop's own advance lands after the pair and never
        // takes a value for a key.
        child = valueElement;
    }
    return Plist::makeDict(std::move(members));
}

std::optional<Plist> readValue(const tinyxml2::XMLElement* e, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    const std::string tag = e->Name();
    const std::string text = e->GetText() ? e->GetText() : "";
    if (tag == "dict") return readDict(e, depth);
    if (tag == "array") {
        std::vector<Plist> items;
        for (const auto* child = e->FirstChildElement(); child; child = child->NextSiblingElement()) {
            auto item = readValue(child, depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return Plist::makeArray(std::move(items));
    }
    // An unreadable number is stored as 0, so later lookups return 0 and not their fallback; the
    // same text in a string element does give the fallback.
    if (tag == "real" || tag == "integer") return Plist::makeNumber(readNumber(text).value_or(0));
    if (tag == "true") return Plist::makeBool(true);
    if (tag == "false") return Plist::makeBool(false);
    return Plist::makeString(text);  // string, date, data and anything unknown
}

}  // namespace

std::optional<Plist> Plist::parse(std::string_view xml, const std::string& name) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        Log::warning("[plist] %s: not XML (%s)", name.c_str(), doc.ErrorStr());
        return std::nullopt;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The plist wrapper is optional: a bare dict as the root element is read too.
    if (root && std::strcmp(root->Name(), "plist") == 0) root = root->FirstChildElement();
    std::optional<Plist> value = root ? readValue(root, 0) : std::nullopt;
    if (!value) Log::debug("[plist] %s: no value", name.c_str());
    return value;
}

// The result points into this tree and is valid only while that member lives.
const Plist* Plist::find(const std::string& key) const {
    if (kind_ != Kind::Dict) return nullptr;
    auto it = members_.find(key);
    return it == members_.end() ? nullptr : &it->second;
}

double Plist::asNumber(double fallback) const {
    switch (kind_) {
        case Kind::Number:
            return number_;
        case Kind::Bool:
            return bool_ ? 1 : 0;
        case Kind::String:
            return readNumber(text_).value_or(fallback);
        default:
            return fallback;
    }
}

double Plist::number(const std::string& key, double fallback) const {
    const Plist* v = find(key);
    return v ? v->asNumber(fallback) : fallback;
}

std::string Plist::string(const std::string& key, const std::string& fallback) const {
    const Plist* v = find(key);
    if (!v || (v->kind_ != Kind::String && v->kind_ != Kind::Number)) return fallback;
    return v->text_;
}

bool Plist::boolean(const std::string& key, bool fallback) const {
    const Plist* v = find(key);
    if (!v) return fallback;
    if (v->kind_ == Kind::Bool) return v->bool_;
    // Text counts as its number: "1" is true, while text that is no number is false whatever the
    // fallback.
    if (v->kind_ == Kind::Number || v->kind_ == Kind::String) return v->asNumber(0) != 0;
    return fallback;
}

Plist Plist::makeString(std::string text) {
    Plist p;
    p.kind_ = Kind::String;
    p.text_ = std::move(text);
    return p;
}

Plist Plist::makeNumber(double value) {
    Plist p;
    p.kind_ = Kind::Number;
    p.number_ = value;
    char buffer[32];
    // Keeps a text form so that string() can answer for numbers. It is rebuilt from the value, so
    // 1.50 in the file reads back as "1.5".
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    p.text_ = buffer;
    return p;
}

Plist Plist::makeBool(bool value) {
    Plist p;
    p.kind_ = Kind::Bool;
    p.bool_ = value;
    return p;
}

Plist Plist::makeArray(std::vector<Plist> items) {
    Plist p;
    p.kind_ = Kind::Array;
    p.items_ = std::move(items);
    return p;
}

Plist Plist::makeDict(std::map<std::string, Plist> members) {
    Plist p;
    p.kind_ = Kind::Dict;
    p.members_ = std::move(members);
    return p;
}

}  // namespace engine
