// A small class for graph tests: a "Box" has a count (Int32), a label (String) and a next Box.
#pragma once

#include "engine/nrbf/Graph.h"
#include "tests/engine/nrbf/StreamBuilder.h"

#include <cstdint>
#include <string>

engine::nrbf::ClassObject& AddBox(engine::nrbf::Graph& graph, std::int32_t count, engine::nrbf::Value label,
                                  engine::nrbf::Value next, std::string library = "Lib");

// Two boxes, 1 then 2, sharing the label "a"; the root is the first.
engine::nrbf::Graph TwoBoxes();

// ClassWithMembersAndTypes of a Box with that id, up to its values.
StreamBuilder& BoxRecord(StreamBuilder& stream, std::int32_t id, std::int32_t libraryId);
StreamBuilder BoxRecord(StreamBuilder&& stream, std::int32_t id, std::int32_t libraryId);
