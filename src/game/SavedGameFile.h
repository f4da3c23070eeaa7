#pragma once

#include <string>
#include <vector>

#include "game/Card.h"

// Writes the saved-game files into the writable directory and reads card lists back from them.
class SavedGameFile {
public:
    static SavedGameFile* share();

    // Writes content to fileName in the writable directory. The mode keeps its C meaning for
    // the caller: "w…" replaces the file, "a…" adds to its end. Either way the file is replaced
    // atomically, so a write that fails or is cut off leaves the previous file whole. Any other
    // mode writes nothing. False when nothing was written; a failed write raises the
    // SaveAlarm. Before "w" replaces a good file, that file becomes the previous good save
    // (previousName); a file there that cannot be read as a document is kept aside first, and
    // when it cannot be kept aside nothing is written over it.
    bool write(const std::string& content, const std::string& fileName, const std::string& mode);

    // Where the save before the current one is kept: "commonBak.json" -> "commonBak.prev.json".
    [[nodiscard]] static std::string previousName(const std::string& fileName);
    // True when fileName is a plain file (not a link) that reads as a JSON object.
    [[nodiscard]] bool holdsDocument(const std::string& fileName) const;
    // True when something (a file, a link, a folder) is at fileName.
    [[nodiscard]] bool exists(const std::string& fileName) const;
    // Renames a file that was refused out of the way (FileSystem::moveAside); false when it
    // could not be moved.
    bool keepAside(const std::string& fileName);

    // One card line of the saved-game text, without the separator, with the card's own flag.
    [[nodiscard]] std::string convertCardToString(const Card& card) const;

    // The cards stored under key in fileName (writable directory). A missing, empty or
    // unparsable file, a missing key or a value that is not a list all give an empty list.
    // Every element becomes a card (missing fields read 0); none is dropped.
    [[nodiscard]] std::vector<Card> readCardByKey(const std::string& fileName, const std::string& key) const;

    [[nodiscard]] std::string pathOf(const std::string& fileName) const;

private:
    SavedGameFile() = default;
    void keepAsPrevious(const std::string& fileName);
};
