// The save file's GameData as a binary object graph and back: the classes, member names and member types
// that the save file holds, written under the game's library name.
//
// Reading is lenient where the format allows nulls: a null record reads as that class's constructor
// defaults, a null array as an empty array and a null string as an empty string. Anything else that does
// not fit (another root, a missing member, a member of another type) gives no data and the reason.
// Classes are matched by name; their library name is not checked, and members beyond the known are
// ignored.
// Objects shared in the graph become copies, so the arrays read are bounded in all (kMaxSaveElements):
// a few bytes that share one array many times over cannot make a GameData of millions of records.
#pragma once

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Result.h"
#include "game/frontend/GameData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

inline constexpr std::string_view kGameDataLibrary =
    "Fernwhist, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// Elements of all the arrays of one GameData read from a graph.
inline constexpr std::size_t kMaxSaveElements = 65536;

// Equal strings become one string object, written once and referenced after.
engine::nrbf::Graph GameDataToGraph(const GameData& data);
engine::nrbf::Result<GameData> GameDataFromGraph(const engine::nrbf::Graph& graph);

std::vector<std::uint8_t> WriteGameData(const GameData& data);
// Never throws on bad data.
engine::nrbf::Result<GameData> ReadGameData(std::span<const std::uint8_t> bytes);
