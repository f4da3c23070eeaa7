/*
 * Fills the current language's date form with a month name and the day, or falls back to the
 * capitalised calendar name and the day when the form or the names are unusable.
 */
#include "screen/DateText.h"

#include <array>
#include <vector>

#include "screen/FontLabel.h"
#include "screen/LangKeys.h"
#include "screen/Language.h"

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that holds the mark itself
    // cannot loop forever.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string DateText::of(int month, int day) {
    // Month 0 or 13 would index outside the twelve names below, so only the day is given.
    if (month < 1 || month > 12) return std::to_string(day);
    Language* lang = Language::shared();
    const std::string dayText =
        day == 1 && !lang->getValue(kDayOneKey).empty() ? lang->getValue(kDayOneKey) : std::to_string(day);
    std::string pattern = lang->getValue(kPatternKey);
    const std::vector<std::string> months = split(lang->getValue(kMonthsKey), '|');
    // An empty list still splits into one part; twelve names need exactly eleven separators.
    if (pattern.empty() || months.size() != 12) {
        const std::string name = lang->getValue(LangKeys::kMonths[month - 1]);
        return FontLabel::convertFirstLetterToCapital(name) + " " + dayText;
    }
    replaceAll(pattern, "{month}", months[static_cast<size_t>(month - 1)]);
    replaceAll(pattern, "{day}", dayText);
    return pattern;
}
