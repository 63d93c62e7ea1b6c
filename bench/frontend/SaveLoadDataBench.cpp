// Saving and loading the default GameData through the save file of a temporary data folder.
#include "engine/core/World.h"
#include "game/frontend/SaveLoadData.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// A world whose persistent data folder is a fresh temporary folder, removed afterwards.
class DataFolderWorld {
  public:
    DataFolderWorld()
        : dir_((std::filesystem::temp_directory_path() / ("fw-bench-save-" + std::to_string(::getpid())))
                   .string()),
          world_(Options(dir_)) {}
    ~DataFolderWorld() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    static engine::WorldOptions Options(const std::string& dir) {
        std::filesystem::create_directories(dir);
        engine::WorldOptions options;
        options.dataDir = dir;
        return options;
    }
    std::string dir_;
    engine::World world_;
};

void SaveDefaultGameData(benchmark::State& state) {
    DataFolderWorld world;
    const GameData data;
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoadData::SaveData(data));
}
BENCHMARK(SaveDefaultGameData);

void LoadDefaultGameData(benchmark::State& state) {
    DataFolderWorld world;
    SaveLoadData::SaveData(GameData());
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoadData::LoadData());
}
BENCHMARK(LoadDefaultGameData);

}  // namespace
