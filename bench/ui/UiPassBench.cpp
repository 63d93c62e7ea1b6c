// Cost of the UI's per-frame work on a screen of many objects: the layout pass (rectangles brought in
// step, a grid layout placing its cells) and a raycast at a point covered by many of them, for canvases
// of N images in a grid of 16 columns; and a whole frame of a world showing a HUD of about 200 nested
// rectangles (panels in the corners, rows of icons and labels placed by layout groups).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIRect.h"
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

// Four corner panels, each a column of 10 rows of an icon, a label and two small images: 204 rectangles
// four levels deep under the canvas.
std::string HudScene() {
    std::string yaml = "scene: Bench\nobjects:\n  - name: Canvas\n    components: [{type: UILayer}]\n"
                       "    children:\n";
    const char* corners[] = {"[0, 0]", "[1, 0]", "[0, 1]", "[1, 1]"};
    for (const char* corner : corners) {
        yaml += fmt::format(
            "      - name: Panel\n        components:\n"
            "          - {{type: UIRect, anchorMin: {0}, anchorMax: {0}, pivot: {0}, sizeDelta: [300, 330]}}\n"
            "          - {{type: VerticalLayoutGroup, spacing: 3}}\n        children:\n",
            corner);
        for (int row = 0; row < 10; ++row) {
            yaml += "          - name: Row\n            components:\n"
                    "              - {type: UIRect, sizeDelta: [300, 30]}\n"
                    "              - {type: HorizontalLayoutGroup, spacing: 4}\n            children:\n";
            yaml += "              - {name: Icon, components: [{type: UIRect, sizeDelta: [30, 30]}, {type: Image}]}\n";
            yaml += fmt::format(
                "              - {{name: Label, components: [{{type: UIRect, sizeDelta: [180, 30]}}, "
                "{{type: TextField, text: Row {}}}]}}\n",
                row);
            for (int i = 0; i < 2; ++i)
                yaml += "              - {name: Badge, components: [{type: UIRect, sizeDelta: [30, 30]}, "
                        "{type: Image}]}\n";
        }
    }
    return yaml;
}

// A world holding one canvas (by default `images` cells in a grid), laid out once.
class UiScene {
  public:
    UiScene(benchmark::State& state, int images, std::string yaml = {})
        : world_(std::make_unique<engine::World>()) {
        game::RegisterAllTypes();
        const std::string path = (std::filesystem::temp_directory_path() / "fw-bench-ui.yaml").string();
        std::ofstream(path) << (yaml.empty() ? GridScene(images) : yaml);
        const auto errors = world_->Service<engine::SceneManager>().LoadNow(path);
        if (!errors.empty()) state.SkipWithError(errors.front().c_str());
        engine::UiSystem::Get().LayOut();
    }
    engine::World& World() { return *world_; }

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

// Nothing in the HUD changes from frame to frame, as in most gameplay frames.
void BM_HudFrame(benchmark::State& state) {
    UiScene scene(state, 0, HudScene());
    for (auto _ : state) scene.World().Frame();
}
BENCHMARK(BM_HudFrame);

// One panel grows and shrinks every frame: its rows and their cells follow.
void BM_HudFrameOnePanelResized(benchmark::State& state) {
    UiScene scene(state, 0, HudScene());
    auto* panel = engine::GameObject::Find("Canvas/Panel")->GetComponent<engine::UIRect>();
    float width = 300;
    for (auto _ : state) {
        width = width == 300 ? 310 : 300;
        panel->sizeDelta.x = width;
        scene.World().Frame();
    }
}
BENCHMARK(BM_HudFrameOnePanelResized);

}  // namespace
