#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/ui/Timeline.h"

namespace engine {

// A loaded layout file: the tree of named nodes and widgets, and its timeline (null when the
// file has none).
struct Layout {
    RefPtr<Node> root;
    RefPtr<Timeline> timeline;
};

// Builds screens from layout files (.csb by name, our own JSON inside; docs/layout-format.md
// describes the format). The loader sets every property the file gives, adds children in file
// order and hands back the root. A file that cannot be read or is malformed gives null and one
// log line naming the file and the reason; a picture or font that cannot be read leaves its
// widget without it (the caches log those) and the layout still loads.
class LayoutLoader {
public:
    // The tree of a layout file; null when the file is missing or malformed.
    static RefPtr<Node> createNode(const std::string& file);
    // A new timeline of a layout file (each call reads the file and makes a new one); null when
    // the file is missing or malformed or has no timeline.
    static RefPtr<Timeline> createTimeline(const std::string& file);
    // Both at once.
    static Layout load(const std::string& file);
    // From the text of a layout; `name` is the file name used in the log line.
    static Layout loadFromText(std::string_view text, const std::string& name);

    // Deepest nesting of nodes a file may have.
    static constexpr int kMaxDepth = 64;
};

}  // namespace engine
