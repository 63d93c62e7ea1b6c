// Reads arbitrary bytes as a save file. Whatever reads as a graph must write and read back as the same
// graph, and whatever maps to a GameData must write and read back as the same GameData; the printers
// must get through any graph, cycles included.
#include "engine/nrbf/GraphPrinter.h"
#include "engine/nrbf/GraphReader.h"
#include "engine/nrbf/GraphWriter.h"
#include "game/frontend/GameDataGraph.h"
#include "game/frontend/GameDataPrinter.h"

#include <cstdlib>

using engine::nrbf::Graph;
using engine::nrbf::Result;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Result<Graph> graph = engine::nrbf::ReadGraph(std::span(data, size));
    if (!graph) return 0;
    engine::nrbf::PrintGraph(graph.Value());
    Result<Graph> again = engine::nrbf::ReadGraph(engine::nrbf::WriteGraph(graph.Value()));
    if (!again || !(again.Value() == graph.Value())) std::abort();

    Result<GameData> game = GameDataFromGraph(graph.Value());
    if (!game) return 0;
    PrintGameData(game.Value());
    Result<GameData> back = ReadGameData(WriteGameData(game.Value()));
    if (!back || !(back.Value() == game.Value())) std::abort();
    return 0;
}
