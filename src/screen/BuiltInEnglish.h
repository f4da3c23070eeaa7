#pragma once

// The English language file as it was when the program was built, kept inside the program: the
// texts shown when the language files cannot be read, so that no caption is ever blank.
class BuiltInEnglish {
public:
    // The whole file, in the language files' form.
    static const char* text();
};
