// The saved running game: any bytes in the file read as a list of cards or as nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/FileSystem.h"
#include "game/SavedGameFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char pattern[] = "/tmp/pyramid-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    engine::FileSystem::share()->setWritablePath(dir);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine::FileSystem::writeFileAtomically(SavedGameFile::share()->pathOf("fuzz.json"), text)) return 0;
    for (const char* key : {"place_1", "place_7", "hand_closed", "hand_open", "score"}) {
        for (const Card& card : SavedGameFile::share()->readCardByKey("fuzz.json", key)) {
            (void)SavedGameFile::share()->convertCardToString(card);
        }
    }
    return 0;
}
