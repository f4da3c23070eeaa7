#pragma once

#include <string>
#include <vector>

#include "game/Card.h"

// Writes the saved-game files into the writable directory and reads card lists back from them.
class IOManager {
public:
    static IOManager* share();

    // Writes content to fileName in the writable directory. The mode keeps its C meaning for
    // the caller: "w…" replaces the file, "a…" adds to its end. Either way the file is replaced
    // atomically, so a write that fails or is cut off leaves the previous file whole. Any other
    // mode writes nothing. False when nothing was written.
    bool write(const std::string& content, const std::string& fileName, const std::string& mode);

    // One card line of the saved-game text, without the separator, with the card's own flag.
    [[nodiscard]] std::string convertCardToString(const Card& card) const;

    // The cards stored under key in fileName (writable directory). A missing, empty or
    // unparsable file, a missing key or a value that is not a list all give an empty list.
    // Every element becomes a card (missing fields read 0); none is dropped.
    [[nodiscard]] std::vector<Card> readCardByKey(const std::string& fileName, const std::string& key) const;

    [[nodiscard]] std::string pathOf(const std::string& fileName) const;

private:
    IOManager() = default;
};
