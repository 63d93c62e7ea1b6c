// Cost of the UI's per-frame work on a screen of many objects: the layout pass (rectangles brought in
// step, a grid layout placing its cells) and a raycast at a point covered by many of them, for canvases
// of N images in a grid of 16 columns.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/RegisterGameTypes.h"

namespace {

std::string GridScene(int images) {
    std::string yaml = R"(scene: Bench
objects:
  - name: Canvas
    components: [{type: UILayer}]
    children:
      - name: Grid
        components:
          - {type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
          - {type: GridLayoutGroup, cellSize: [70, 40], columns: 16}
        children:
)";
    for (int i = 0; i < images; ++i)
        yaml += fmt::format(
            "          - name: Cell {}\n            components: [{{type: UIRect}}, {{type: Image}}]\n", i);
    return yaml;
}

// A world holding one canvas of `images` cells, laid out once.
class UiScene {
  public:
    UiScene(benchmark::State& state, int images) : world_(std::make_unique<engine::World>()) {
        game::RegisterAllTypes();
        const std::string path = (std::filesystem::temp_directory_path() / "fw-bench-ui.yaml").string();
        std::ofstream(path) << GridScene(images);
        const auto errors = world_->Service<engine::SceneManager>().LoadNow(path);
        if (!errors.empty()) state.SkipWithError(errors.front().c_str());
        engine::UiSystem::Get().LayOut();
    }

  private:
    std::unique_ptr<engine::World> world_;
};

void BM_LayOut(benchmark::State& state) {
    UiScene scene(state, static_cast<int>(state.range(0)));
    for (auto _ : state) engine::UiSystem::Get().LayOut();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayOut)->Arg(64)->Arg(256)->Arg(1024);

// The point lies in the first cell, so the search passes every later cell first.
void BM_RaycastBehindEveryCell(benchmark::State& state) {
    UiScene scene(state, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::UiSystem::Get().Raycast({10, 710}));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaycastBehindEveryCell)->Arg(64)->Arg(256)->Arg(1024);

}  // namespace
