/*
 * Reads decimal seconds from text in two ways. parse() rejects the whole text at the first
 * irregularity, while readSeconds() takes what it can and clamps the rest.
 */
#include "host/NetTimeReply.h"

namespace {

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}
bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<int64_t> NetTimeReply::parse(std::string_view body) {
    const std::string_view digits = trimmed(body);
    // Checking the length first bounds the loop below. "1700000000\n" trims to 10 digits and
    // passes, while 13 digits are refused unread.
    if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
    int64_t value = 0;
    for (const char ch : digits) {
        if (!isDigit(ch)) return std::nullopt;
        value = value * 10 + (ch - '0');  // at most 12 digits: no overflow
    }
    if (value < kEarliest || value > kLatest) return std::nullopt;
    return value;
}

int64_t NetTimeReply::readSeconds(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int64_t value = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        value = value * 10 + (text[at] - '0');
        // Clamping inside the loop keeps value * 10 far from overflow however long the digit run
        // is. "-12x" gives -12.
        if (value > kLatest) {
            value = kLatest;
            break;
        }
    }
    return negative ? -value : value;
}
