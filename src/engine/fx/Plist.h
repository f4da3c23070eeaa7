#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A value of an XML property list: a dictionary, an array, a string, a number or a bool.
// <date> and <data> are kept as their text.
class Plist {
public:
    enum class Kind { Dict, Array, String, Number, Bool };

    // The root value of a property list text; nothing (and one log line naming `name`) when the
    // text is not XML or holds no value.
    static std::optional<Plist> parse(std::string_view xml, const std::string& name);

    [[nodiscard]] Kind kind() const { return kind_; }
    // Member of a dictionary, or null (for any other kind too).
    [[nodiscard]] const Plist* find(const std::string& key) const;
    // A member read as a number, a string or a bool; the fallback when absent or of another
    // kind. A number-looking string counts as a number, a number as its text.
    [[nodiscard]] double number(const std::string& key, double fallback = 0) const;
    [[nodiscard]] std::string string(const std::string& key, const std::string& fallback = "") const;
    [[nodiscard]] bool boolean(const std::string& key, bool fallback = false) const;

    [[nodiscard]] double asNumber(double fallback = 0) const;
    [[nodiscard]] const std::string& asString() const { return text_; }
    [[nodiscard]] const std::vector<Plist>& items() const { return items_; }
    [[nodiscard]] const std::map<std::string, Plist>& members() const { return members_; }

    static Plist makeString(std::string text);
    static Plist makeNumber(double value);
    static Plist makeBool(bool value);
    static Plist makeArray(std::vector<Plist> items);
    static Plist makeDict(std::map<std::string, Plist> members);

private:
    Kind kind_ = Kind::String;
    double number_ = 0;
    bool bool_ = false;
    std::string text_;
    std::vector<Plist> items_;
    std::map<std::string, Plist> members_;
};

}  // namespace engine
