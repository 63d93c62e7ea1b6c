// Reads one object graph from the bytes of a stream in the binary object-graph format.
#pragma once

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine::nrbf {

// Objects inlined in one another deeper than this are refused.
inline constexpr std::size_t kMaxNesting = 256;
// Strings, class instances and arrays in one stream.
inline constexpr std::size_t kMaxObjects = std::size_t{1} << 20;
// Array elements beyond the bytes left, which only runs of nulls can fill, in one stream.
inline constexpr std::size_t kNullRunAllowance = std::size_t{1} << 20;

// Never throws on bad data: any damage gives an Error naming the byte offset and the record. References
// are resolved after the whole stream is read, so an object may come after the references to it.
Result<Graph> ReadGraph(std::span<const std::uint8_t> bytes);

}  // namespace engine::nrbf
