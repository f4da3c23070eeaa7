/*
 * Loads a layout from a file or from text in one pass: parse the JSON, check the top-level
 * members, build the node tree, then read the timeline against that tree. One error string passes
 * through all the readers, and the first message in it becomes the log line. Any failure gives an
 * empty Layout, even when the tree itself was already built.
 */
#include "engine/ui/LayoutLoader.h"

#include <rapidjson/error/en.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutReading.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;

// "line 3, column 14" of a byte offset, for people fixing a file by hand.
std::string placeOf(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

Layout fail(const std::string& name, const std::string& reason) {
    Log::warning("[layout] cannot load %s: %s", name.c_str(), reason.c_str());
    return {};
}

}  // namespace

Layout LayoutLoader::loadFromText(std::string_view text, const std::string& name) {
    rapidjson::Document doc;
    // Comments and trailing commas are allowed: these files are written by hand. The iterative
    // parser keeps deep nesting in a bad file from exhausting the stack.
    constexpr unsigned kFlags =
        rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag | rapidjson::kParseIterativeFlag;
    doc.Parse<kFlags>(text.data(), text.size());
    if (doc.HasParseError()) {
        std::string what = rapidjson::GetParseError_En(doc.GetParseError());
        // The parser's sentence loses its full stop so that the place can follow it.
        if (!what.empty() && what.back() == '.') what.pop_back();
        return fail(name, what + " at " + placeOf(text, doc.GetErrorOffset()));
    }
    if (!doc.IsObject()) return fail(name, "the file must hold one JSON object");

    std::string error;
    LayoutFields top(doc, "file", error);
    int version = kFormatVersion;
    // The version may be left out; when given, it must equal kFormatVersion, as that is both ends
    // of the range.
    top.integer("version", version, kFormatVersion, kFormatVersion);
    const rapidjson::Value* rootValue = top.member("root");
    const rapidjson::Value* timelineValue = top.member("timeline");
    // Checked before the missing root, so a misspelt "root" is reported as an unknown property,
    // which names the actual mistake.
    if (!top.finish()) return fail(name, error);
    if (!rootValue) return fail(name, "there is no \"root\" node");

    Layout layout;
    int z = 0;  // a root has no parent to be ordered in
    layout.root = layout::readNode(*rootValue, "", 0, error, z);
    if (!layout.root) return fail(name, error);
    if (timelineValue) {
        // The tree has to be complete by now, because each track's node name is looked up in it.
        layout.timeline = layout::readTimeline(*timelineValue, *layout.root, error);
        if (!layout.timeline) return fail(name, error);
    }
    return layout;
}

Layout LayoutLoader::load(const std::string& file) {
    const auto text = FileSystem::share()->readFile(file);
    if (!text) {
        Log::warning("[layout] cannot read %s", file.c_str());
        return {};
    }
    return loadFromText(*text, file);
}

// The timeline is read as well, so a fault in it gives null here too.
RefPtr<Node> LayoutLoader::createNode(const std::string& file) { return load(file).root; }

// The tree is built only to check the track names and is let go on return. A failed load has
// already been logged, so the debug line is kept for a good file without a timeline.
RefPtr<Timeline> LayoutLoader::createTimeline(const std::string& file) {
    Layout layout = load(file);
    if (layout.root && !layout.timeline) Log::debug("[layout] %s has no timeline", file.c_str());
    return layout.timeline;
}

}  // namespace engine
