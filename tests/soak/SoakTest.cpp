// Plays random input over every scene of the build list, headless: touch-rig axes, the jump button, camera
// turns, taps and drags at random points of the screen and the back key, from the first scene on, with
// scenes restarted or changed at random. It fails on a crash or a sanitizer report (either ends the test program), on an error in the
// log that no walkthrough shows, and on growth of the live heap beyond a bound. FW_SOAK_MINUTES sets how
// long it plays (`./fw soak MINUTES`) and FW_SOAK_SEED repeats a run; the test run plays a few seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of live heap bytes (its header is not shipped with gcc).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiInputActions.h"
#include "game/core/Walkthrough.h"
#include "tests/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSmokeFrames = 900;
constexpr int kFramesPerSceneChange = 1800;  // on average: half a minute of game time at 60 frames a second
constexpr int kSettleFrames = 120;           // after a load, before the heap is measured
constexpr size_t kMaxHeapGrowth = size_t{64} << 20;

size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

uint64_t Seed() {
    const char* seed = std::getenv("FW_SOAK_SEED");
    return seed && *seed ? std::strtoull(seed, nullptr, 10) : std::random_device{}();
}

// One finger at a time: a tap is a press and a release at one point, a drag moves between two points over
// some frames. The touch-rig axes and the camera's mouse axes wander; the jump button and the back key are
// pressed now and then.
class RandomPlayer {
  public:
    explicit RandomPlayer(uint64_t seed) : random_(seed) {}

    void Frame(engine::Input& input) {
        if (Chance(0.02)) input.SetAxis(Chance(0.5) ? "Horizontal" : "Vertical", Chance(0.3) ? 0 : Uniform(-1, 1));
        input.SetAxis("Mouse X", Chance(0.05) ? Uniform(-5, 5) : 0);
        input.SetAxis("Mouse Y", Chance(0.05) ? Uniform(-5, 5) : 0);
        if (Chance(0.01)) input.PressButton("Jump");
        if (Chance(0.004)) input.PressKey("Escape");
        Pointer(input);
    }

  private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    engine::Vector2 Point() {
        return {Uniform(0, static_cast<float>(engine::Screen::Width())),
                Uniform(0, static_cast<float>(engine::Screen::Height()))};
    }

    void Pointer(engine::Input& input) {
        using engine::TouchPhase;
        if (framesLeft_ < 0) {
            if (!Chance(0.03)) return;
            from_ = at_ = Point();
            to_ = Chance(0.5) ? from_ : Point();
            framesLeft_ = from_ == to_ ? 1 : 2 + static_cast<int>(random_() % 30);
            steps_ = framesLeft_;
            input.SetTouches({engine::Touch{0, at_, {}, TouchPhase::Began}});
            return;
        }
        const engine::Vector2 previous = at_;
        at_ = from_ + (to_ - from_) * (1.0f - static_cast<float>(framesLeft_ - 1) / static_cast<float>(steps_));
        const TouchPhase phase = framesLeft_ == 1 ? TouchPhase::Ended : TouchPhase::Moved;
        input.SetTouches({engine::Touch{0, at_, at_ - previous, phase}});
        if (--framesLeft_ == 0) framesLeft_ = -1;
    }

    std::mt19937_64 random_;
    engine::Vector2 from_, to_, at_;
    int framesLeft_ = -1;
    int steps_ = 0;
};

// The error texts the walkthroughs write: what a player meets in normal play.
std::set<std::string> WalkthroughErrors() {
    std::set<std::string> errors;
    for (const Lume::WalkthroughFile& script : Lume::ListWalkthroughs(FW_SOURCE_DIR "/content")) {
        test::TestWorld world;
        engine::RegisterUiInputActions(world.World());
        Lume::Walkthrough walk(world.World());
        if (walk.Begin(script.path, script.scene).empty()) walk.RunToEnd(300, 8);
        for (const engine::LogLine& line : world.Log().lines)
            if (line.level == engine::LogLevel::Error) errors.insert(line.text);
    }
    return errors;
}

TEST(Soak, RandomInputOverEveryScene) {
    const char* minutesText = std::getenv("FW_SOAK_MINUTES");
    const double minutes = minutesText && *minutesText ? std::atof(minutesText) : 0;
    const uint64_t seed = Seed();
    SCOPED_TRACE("FW_SOAK_SEED=" + std::to_string(seed));
    std::mt19937_64 random(seed);
    RandomPlayer player(seed + 1);
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(minutes * 60));
    std::map<std::string, int> unexplained;  // error text to how often it came
    std::map<std::string, size_t> baseline;  // heap after each scene's second load
    std::map<std::string, int> loads;
    size_t worstGrowth = 0;
    std::string worstScene;
    long long frames = 0;
    int sceneChanges = 0;
    {
        test::TestWorld world({}, seed);
        engine::RegisterUiInputActions(world.World());
        engine::SceneManager& scenes = world.World().Service<engine::SceneManager>();
        const std::vector<std::string> names = scenes.Build().scenes;
        ASSERT_FALSE(names.empty());
        std::string scene;
        int settle = -1;
        // The run starts where the game starts, whose first scene makes what lasts the whole run (the
        // level table, the save data); later scenes are picked at random.
        auto change = [&] {
            scene = sceneChanges == 0 ? names.front() : names[random() % names.size()];
            for (const std::string& e : scenes.LoadNow(scene)) ADD_FAILURE() << scene << ": " << e;
            ++loads[scene];
            ++sceneChanges;
            settle = kSettleFrames;
        };
        change();
        while (!HasFailure() && (minutes > 0 ? Clock::now() < end : frames < kSmokeFrames)) {
            player.Frame(engine::Input::Get());
            world.Frames(1);
            ++frames;
            for (const engine::LogLine& line : world.Log().lines)
                if (line.level == engine::LogLevel::Error) ++unexplained[line.text];
            world.Log().lines.clear();
            // The first load of a scene fills caches (assets, sounds); the second is the baseline.
            if (settle >= 0 && settle-- == 0 && loads[scene] >= 2) {
                const size_t heap = LiveHeapBytes();
                auto [at, added] = baseline.try_emplace(scene, heap);
                const size_t growth = heap > at->second ? heap - at->second : 0;
                if (growth > worstGrowth) worstGrowth = growth, worstScene = scene;
                EXPECT_LE(growth, kMaxHeapGrowth) << scene << " on load " << loads[scene];
            }
            if (random() % kFramesPerSceneChange == 0) change();
        }
    }
    if (!unexplained.empty()) {
        const std::set<std::string> expected = WalkthroughErrors();
        for (const auto& [text, count] : unexplained)
            if (!expected.count(text)) ADD_FAILURE() << "error no walkthrough shows (" << count << "x): " << text;
    }
    std::printf("soak (seed %llu): %lld frames, %d scene loads, %zu error texts, heap growth at most %.1f MiB%s\n",
                static_cast<unsigned long long>(seed), frames, sceneChanges, unexplained.size(),
                worstGrowth / 1048576.0, worstScene.empty() ? "" : (" (" + worstScene + ")").c_str());
}

}  // namespace
