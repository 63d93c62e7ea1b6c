// Cost of one frame of the dot pictures with the most dots a picture may have, 25, all joined by their
// 24 lines: every dot shows its face for its state each frame, and the UI lays out and hit-tests them.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"
#include "game/minigames/DotBehaviour.h"
#include "game/minigames/DotParent.h"

namespace {

// The layout in DotScene fits this number: the last dot lands at x = -480 + 40 * 24 = 480, the
// right edge of the 960 wide Dots rectangle.
constexpr int kDots = 25;

// Both format strings double their literal braces. The finished dot lines go in as an argument, so
// their single braces are not parsed again. They are indented deeper than the `children:` key of
// Picture 1, which makes them its children.
std::string DotScene() {
    std::string dots;
    // The heights repeat every five dots, from -120 to 120 in steps of 60, so the joining lines
    // slant instead of lying on one row.
    for (int i = 0; i < kDots; ++i)
        dots += fmt::format(
            "                  - {{name: Dot, components: [{{type: UIRect, anchoredPosition: [{}, {}], sizeDelta: [56, 56]}}, "
            "{{type: Image, sprite: {{asset: letters/dots/free}}}}, {{type: DotBehaviour, start: {{asset: letters/dots/joined}}, "
            "end: {{asset: letters/dots/free}}}}], children: [{{name: Label, components: [{{type: UIRect, sizeDelta: [56, "
            "56]}}, {{type: TextField, fontSize: 34, font: {{asset: fonts/letters}}}}]}}]}}\n",
            -480 + 40 * i, (i % 5) * 60 - 120);
    return fmt::format(R"(scene: DotsBench
objects:
  - name: Canvas
    components: [{{type: UILayer}}]
    children:
      - name: Dots
        components:
          - {{type: UIRect, sizeDelta: [960, 600]}}
          - {{type: Image, sprite: {{asset: letters/backgrounds/card_0}}}}
          - {{type: AudioSource}}
          - {{type: DotSequenceManager, levelParent: {{ref: pictures}}, backgroundList: [{{asset: letters/backgrounds/card_0}}]}}
        children:
          - {{name: Picture, components: [{{type: UIRect, sizeDelta: [480, 480]}}, {{type: Image}}, {{type: ClearImageBehaviour}}]}}
          - {{name: Lines, components: [{{type: UIRect}}]}}
          - name: Pictures
            id: pictures
            children:
              - name: Line
                id: line
                active: false
                components: [{{type: UIRect, pivot: [0, 0.5]}}, {{type: Image, color: [0.2, 0.3, 0.6, 1]}}]
              - name: Picture 1
                active: false
                components: [{{type: UIRect}}, {{type: DotParent, lineConnector: {{ref: line, component: Image}}}}]
                children:
{}
)",
                       dots);
}

void DotGameFrame(benchmark::State& state) {
    game::RegisterAllTypes();
    engine::WorldOptions options;
    options.contentDir = std::string(FW_SOURCE_DIR) + "/content";
    options.dataDir = (std::filesystem::temp_directory_path() / "fw-bench-dots").string();
    std::filesystem::create_directories(options.dataDir);
    // The scene is generated into the data folder and loaded by its full path, which leaves the
    // content folder untouched.
    const std::string file = options.dataDir + "/DotsBench.yaml";
    std::ofstream(file) << DotScene();
    auto world = std::make_unique<engine::World>(options);
    // An empty string from LoadNow means success.
    if (!world->Service<engine::SceneManager>().LoadNow(file).empty()) {
        state.SkipWithError("the dot scene did not load");
        return;
    }
    // The picture is written as inactive, so a frame has to pass before the DotParent is looked
    // up.
    world->Frame();
    auto* group = engine::FindObjectOfType<DotParent>();
    if (!group) {
        state.SkipWithError("the dot picture is not shown");
        return;
    }
    // Starts at 1 because a line joins a dot to the one before it: 25 dots give 24 calls.
    for (size_t i = 1; i < group->dotList.size(); ++i) group->createLine(group->dotList[i].Get());
    // Keeps the first frame with the new lines out of the measurement.
    world->Frame();
    for (auto _ : state) world->Frame();
    // Both counters are read from the scene rather than from kDots, so a missing dot or line shows
    // in the report.
    state.counters["dots"] = static_cast<double>(group->dotList.size());
    // The path repeats names from DotScene; change them together.
    state.counters["lines"] = static_cast<double>(engine::GameObject::Find("Canvas/Dots/Lines")->transform()->ChildCount());
}
BENCHMARK(DotGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
