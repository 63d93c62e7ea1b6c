// Writes an object graph in the binary object-graph format, laid out as the format's reference writer
// does: objects breadth first from the root with ids in the order they are met, class metadata written
// once per class and reused by id, strings inline where first met and referenced after.
#pragma once

#include "engine/nrbf/Graph.h"

#include <cstdint>
#include <vector>

namespace engine::nrbf {

// Throws std::invalid_argument for a graph the format cannot hold: a root that is not a string or an
// object, or a value that does not fit its declared type (a primitive member holding anything but a
// primitive of its type, a boxed primitive outside an object-typed slot). Graphs read by ReadGraph always
// fit.
std::vector<std::uint8_t> WriteGraph(const Graph& graph);

}  // namespace engine::nrbf
