// The house's gameplay scene played headless: frames per second of wall time with the HUD and the first
// level running, and the time from the play button's load to the level's start without the loading
// screen's 2.5 s and the level's own start delay (the waits the game asks for).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/RegisterGameTypes.h"
#include "game/core/Timer.h"

namespace {

// The game's own content and a fresh data folder, with the log kept in memory.
class Game {
  public:
    Game() : log_(std::make_shared<engine::CaptureLogSink>()) {
        game::RegisterAllTypes();
        engine::Log::AddSink(log_);
        engine::WorldOptions options;
        options.contentDir = std::string(FW_SOURCE_DIR) + "/content";
        options.dataDir = (std::filesystem::temp_directory_path() / "fw-bench-gameplay").string();
        std::filesystem::remove_all(options.dataDir);
        world_ = std::make_unique<engine::World>(options);
    }
    ~Game() {
        world_.reset();
        engine::Log::RemoveSink(log_);
    }
    engine::World& World() { return *world_; }
    bool Logged(const char* text) const { return log_->Contains(text); }
    /// Frames until `text` is logged, at most `limit`; false when it never was.
    bool FramesUntil(const char* text, int limit) {
        for (int i = 0; i < limit && !Logged(text); ++i) world_->Frame();
        return Logged(text);
    }

  private:
    std::shared_ptr<engine::CaptureLogSink> log_;
    std::unique_ptr<engine::World> world_;
};

void GameplayFrame(benchmark::State& state) {
    Game game;
    if (!game.World().Service<engine::SceneManager>().LoadNow("House").empty() ||
        !game.FramesUntil("Task: Tidy the living room", 600)) {
        state.SkipWithError("the first level did not start");
        return;
    }
    // The tidy-up's countdown would fail the level during a long measurement; the level keeps running.
    engine::FindObjectOfType<Timer>()->StartTimer(false);
    for (auto _ : state) game.World().Frame();
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void PlayToActivityStart(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (!game->World().Service<engine::SceneManager>().LoadNow("MainMenu").empty()) {
            state.SkipWithError("the main menu did not load");
            return;
        }
        game->World().Frame();
        const uint64_t before = game->World().GetClock().frameCount;
        state.ResumeTiming();
        // What the play button's routine does once its 2.5 s have passed.
        engine::SceneManager::Get().LoadSceneAsync("House");
        if (!game->FramesUntil("Level 1 Activity Start", 600)) {
            state.SkipWithError("the level did not start");
            return;
        }
        state.PauseTiming();
        frames = static_cast<int>(game->World().GetClock().frameCount - before);
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(GameplayFrame);
BENCHMARK(PlayToActivityStart)->Unit(benchmark::kMillisecond);
