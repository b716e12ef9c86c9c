#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Node;

/// A JSON picture of a subtree for automation and debugging: name, active flags, rect
/// essentials, world position, each component's type with its describe() output, children.
/// `maxDepth` < 0 dumps the whole subtree; 0 dumps the node without children.
nlohmann::json dumpNode(const Node& node, int maxDepth = -1);

}  // namespace engine
