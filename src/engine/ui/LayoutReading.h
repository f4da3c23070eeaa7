#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Timeline.h"

// The two halves of reading a layout file, shared by the loader's source files. Each returns
// null and sets `error` (a message naming where in the file) at the first fault.
namespace engine::layout {

// One node object and its subtree; `path` names its parents ("Root/PanelTop"). `z` receives the
// node's z-order, at which the parent adds it.
RefPtr<Node> readNode(const rapidjson::Value& object, const std::string& path, int depth, std::string& error,
                      int& z);

// The "timeline" object; the nodes it names must be in the tree below `root`.
RefPtr<Timeline> readTimeline(const rapidjson::Value& object, Node& root, std::string& error);

}  // namespace engine::layout
