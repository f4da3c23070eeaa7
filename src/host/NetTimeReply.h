#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The reply of the network time service: the current time as decimal seconds since
// 1970-01-01 00:00 UTC and nothing else. The reply comes from outside, so it is read strictly:
// a reply that is not such a number, or names an instant no clock of a player can show, is
// refused rather than taken for the 1st of January 1970.
class NetTimeReply {
public:
    // The earliest and latest instants taken: 1 January 2016 (before the first challenge) and
    // 1 January 2100, both 00:00 UTC.
    static constexpr int64_t kEarliest = 1451606400;
    static constexpr int64_t kLatest = 4102444800;
    // More digits than any instant up to kLatest needs, leading zeros included.
    static constexpr size_t kMaxDigits = 12;

    // The instant of a reply body: optional blanks (spaces, tabs, line breaks) around one run
    // of 1 .. kMaxDigits decimal digits whose value lies in kEarliest .. kLatest. Nothing for
    // anything else (empty, a sign, a fraction, letters, a NUL byte, out of range).
    [[nodiscard]] static std::optional<int64_t> parse(std::string_view body);

    // The lenient reading of a count of seconds: leading blanks and one sign allowed, digits up
    // to the first non-digit, 0 when there are none. Values beyond kLatest in size are clamped
    // to +-kLatest, so any text yields an instant the calendar functions can convert.
    [[nodiscard]] static int64_t readSeconds(std::string_view text);
};
