// A readable listing of an object graph for diagnostics: each class instance and array once, numbered in
// the order met from the root, its slots one a line; strings inline with their number, so sharing shows.
#pragma once

#include "engine/nrbf/Graph.h"

#include <string>

namespace engine::nrbf {

std::string PrintGraph(const Graph& graph);

}  // namespace engine::nrbf
