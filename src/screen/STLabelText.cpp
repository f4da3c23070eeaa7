/*
 * Edits label text byte by byte without drawing it. The letter tests and conversions share the
 * small ASCII helpers below, while the mark-up filter and the word wrap each make one pass over
 * the text and build a new string. The functions share no state, so they can be called in any
 * order.
 */
#include "screen/STLabelText.h"

namespace {

// Explicit ranges keep the result independent of the locale and of whether char is signed: bytes
// of a multi-byte character never match.
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
bool endsWord(char c) { return c == ' ' || c == '\n' || c == '\t' || c == ','; }

}  // namespace

std::string STLabelText::convertFirstLetterToCapital(const std::string& text) {
    std::string result = text;
    if (!result.empty()) result[0] = toUpper(result[0]);
    return result;
}

std::string STLabelText::convertAllLetterToCapital(const std::string& text) {
    if (!allIsAlpha(text)) return text;
    std::string result = text;
    for (char& c : result) c = toUpper(c);
    return result;
}

bool STLabelText::allIsAlpha(const std::string& text) {
    for (char c : text) {
        if (!isAsciiLetter(c) && c != ' ') return false;
    }
    return true;
}

bool STLabelText::hasAlpha(const std::string& text) {
    for (char c : text) {
        if (isAsciiLetter(c)) return true;
    }
    return false;
}

std::string STLabelText::filterColorSign(const std::string& text) {
    std::string result;
    // The flag is true while the loop is outside brackets. Brackets are never copied, so a "]"
    // without a "[" before it disappears too.
    bool outside = true;
    for (char c : text) {
        if (c == '[') {
            outside = false;
        } else if (c == ']') {
            outside = true;
        } else if (outside) {
            result += c;
        }
    }
    return result;
}

std::string STLabelText::fixNumPerLine(const std::string& text, int maxPerLine) {
    // Signed arithmetic throughout: a zero or negative limit breaks before every word instead of
    // wrapping around.
    const long long limit = maxPerLine;
    // A text that fits keeps its own line feeds, tabs and commas as they are; the rewriting below
    // starts only beyond the limit.
    if (static_cast<long long>(text.size()) <= limit) return text;

    std::string result;
    std::string word;
    long long lineCount = 0;
    for (char c : text) {
        if (!endsWord(c)) {
            word += c;
            continue;
        }
        // A comma stays with its word and counts towards its length. A space right after it then
        // closes an empty word, which adds one more space.
        if (c == ',') word += ',';
        const long long wordLength = static_cast<long long>(word.size());
        // Reaching the limit already breaks here, because a space follows the word. With limit 7,
        // "aaa bbb ccc" puts "aaa " on the first line (count 4); "bbb" makes 4 + 3 = 7, so it
        // starts a new line. A word longer than the limit is not split.
        if (lineCount + wordLength >= limit) {
            result += '\n';
            lineCount = 0;
        }
        result += word;
        result += ' ';
        lineCount += wordLength + 1;
        word.clear();
    }
    if (!word.empty()) {
        // The last word has no space after it, so it may fill the line exactly: in the same
        // example "ccc" makes 4 + 3 = 7, which is not above 7, and stays beside "bbb".
        if (limit < lineCount + static_cast<long long>(word.size())) result += '\n';
        result += word;
    }
    return result;
}

std::string STLabelText::fixNumPerLineWithOutAlpha(const std::string& text, int maxPerLine) {
    return fixNumPerLine(text, maxPerLine);
}
