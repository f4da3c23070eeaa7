#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 helpers for text layout.
class Utf8 {
public:
    // Code points of a UTF-8 text. A malformed or truncated sequence, an overlong form or a
    // surrogate yields U+FFFD for its first byte and decoding goes on with the next byte.
    static std::u32string decode(std::string_view text);
    static std::string encode(std::u32string_view text);

    // Scripts written without spaces between words (Chinese, Japanese kana, Korean syllables,
    // full-width forms): a line may break before any of these characters.
    static bool breaksAnywhere(char32_t c);
    // Closing marks of those scripts (full stop, comma, closing brackets, small kana, the long
    // vowel mark): never the first character of a line, they go with the character before.
    static bool closesPhrase(char32_t c);
    // Opening brackets of those scripts: never the last character of a line.
    static bool opensPhrase(char32_t c);
};

}  // namespace engine
