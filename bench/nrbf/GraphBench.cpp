// Writing and reading the default save graph, as bytes and as GameData.
#include "engine/nrbf/GraphReader.h"
#include "engine/nrbf/GraphWriter.h"
#include "game/frontend/GameDataGraph.h"

#include <benchmark/benchmark.h>

namespace {

void WriteDefaultGraph(benchmark::State& state) {
    // Built before the loop, so only turning the graph into bytes is timed; WriteDefaultGameData
    // starts from the GameData instead.
    const engine::nrbf::Graph graph = GameDataToGraph(GameData());
    for (auto _ : state) benchmark::DoNotOptimize(engine::nrbf::WriteGraph(graph));
}
BENCHMARK(WriteDefaultGraph);

void ReadDefaultGraph(benchmark::State& state) {
    // The bytes are made once, outside the timing, so the loop measures reading alone.
    const std::vector<std::uint8_t> bytes = WriteGameData(GameData());
    for (auto _ : state) benchmark::DoNotOptimize(engine::nrbf::ReadGraph(bytes));
}
BENCHMARK(ReadDefaultGraph);

void WriteDefaultGameData(benchmark::State& state) {
    const GameData data;
    for (auto _ : state) benchmark::DoNotOptimize(WriteGameData(data));
}
BENCHMARK(WriteDefaultGameData);

void ReadDefaultGameData(benchmark::State& state) {
    // The same input as in ReadDefaultGraph, so the two times can be compared directly: one ends
    // at the graph, the other at GameData.
    const std::vector<std::uint8_t> bytes = WriteGameData(GameData());
    for (auto _ : state) benchmark::DoNotOptimize(ReadGameData(bytes));
}
BENCHMARK(ReadDefaultGameData);

}  // namespace
