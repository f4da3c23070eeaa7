// Language files: any bytes give a text or nothing.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/FileSystem.h"
#include "screen/LanguageFile.h"

// Writes the input to one file, reused by every run of the process, and looks up four keys in it
// by path.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = [] {
        char pattern[] = "/tmp/pyramid-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp") + "/lang.xml";
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine::FileSystem::writeFileAtomically(path, text)) return 0;
    // Besides two plain keys, an empty one and one holding a quotation mark.
    for (const char* key : {"Tips", "score", "", "a\"b"})
        (void)LanguageFile::getStrValueByKey(path.c_str(), key);
    return 0;
}
