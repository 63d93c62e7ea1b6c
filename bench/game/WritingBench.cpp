// Cost of building one letter's writing panel in the real writing scene: every stroke sampled in t and
// cut into segment copies (positioned, sized, turned), for A (five strokes), M (six, the most segments of
// the capitals) and a closed-loop letter, O.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"
#include "game/minigames/WriteManager.h"
#include "game/minigames/WritePanel.h"

namespace {

void WritingPanelBuild(benchmark::State& state) {
    game::RegisterAllTypes();
    engine::WorldOptions options;
    options.contentDir = std::string(FW_SOURCE_DIR) + "/content";
    options.dataDir = (std::filesystem::temp_directory_path() / "fw-bench-writing").string();
    auto world = std::make_unique<engine::World>(options);
    if (!world->Service<engine::SceneManager>().LoadNow("Letter Writing").empty()) {
        state.SkipWithError("the writing scene did not load");
        return;
    }
    world->Frame();
    auto* manager = engine::FindObjectOfType<WriteManager>();
    GameParent::alphabetIndex = static_cast<int>(state.range(0));
    manager->InitAlphabets();
    world->Frame();
    WritePanel* panel = manager->CurrentPanel();
    size_t segments = 0;
    for (auto _ : state) {
        panel->InitLines();
        segments = panel->lines.size();
        state.PauseTiming();
        const std::vector<engine::Transform*> copies = manager->parentForLines->Children();
        for (engine::Transform* copy : copies) engine::Object::DestroyImmediate(copy->gameObject());
        state.ResumeTiming();
    }
    state.counters["segments"] = static_cast<double>(segments);
    GameParent::alphabetIndex = 0;
}
BENCHMARK(WritingPanelBuild)->Arg(0)->Arg(12)->Arg(14)->Unit(benchmark::kMicrosecond);

}  // namespace
