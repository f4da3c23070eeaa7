#pragma once

#include <string>
#include <string_view>

// UTF-8 <-> UTF-16 for texts that cross into Java. Java's own "UTF" calls use a modified
// encoding (characters outside the Basic Multilingual Plane as two 3-byte halves, NUL as two
// bytes), so texts travel as UTF-16 instead. Malformed input never fails: each bad sequence
// or unpaired surrogate becomes U+FFFD.
namespace TextCodec {

[[nodiscard]] std::u16string utf8ToUtf16(std::string_view text);
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view text);

}  // namespace TextCodec
