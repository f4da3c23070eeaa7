#pragma once

#include <optional>
#include <string>

// Reads one text out of a language file. A language file is an XML document whose root holds one
// element per entry; of an entry only its attributes count, by position: the first attribute's
// value is the key, the second's the text. Element and attribute names are never looked at, so
// a file written by hand with different names still reads.
class LanguageFile {
public:
    // The text of the first entry whose key equals `key` byte for byte, or "" when the file
    // cannot be read, is not XML, or has no such entry. Each file (a resource name) is parsed
    // once into a table of its texts; it is read again only when the name leads to another
    // file or the file has changed (its time or size), so a language change or a language
    // file downloaded anew needs no invalidation.
    static std::string getStrValueByKey(const char* file, const char* key);
    // The same, but nothing when the file cannot be read or is not XML (an entry that is absent
    // is an empty text): the caller can tell a missing file from a missing key.
    static std::optional<std::string> findValue(const char* file, const char* key);
    // The text of `key` in a language file's contents; "" when absent or not XML. Each text
    // given is parsed once.
    static std::string getStrValueInText(const std::string& xml, const char* key);
};
