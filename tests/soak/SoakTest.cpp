// Plays random input over every scene of the build list, headless: touch-rig axes, the jump button, camera
// turns, taps and drags at random points of the screen and the back key, from the first scene on, with
// scenes restarted or changed at random the way the game changes them. It fails on a crash or a sanitizer
// report (either ends the test program), on an error in the log that no walkthrough shows, and on growth
// of the live heap beyond a bound. FW_SOAK_MINUTES sets how long it plays (`./fw soak MINUTES`) and
// FW_SOAK_SEED repeats a run; the test run plays a few seconds.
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
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiInputActions.h"
#include "game/core/Walkthrough.h"
#include "game/frontend/PrefKeys.h"
#include "game/frontend/SceneDataHandler.h"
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

// Where the soak goes next, reached as the game reaches it: a level through the level-scene table, with
// "Activity" set as the main menu and the level selection set it, or another screen of the build list by
// name. The first scene opens only at the start, as in the game, and the scenes a gameplay scene adds
// behind its progress bar (its environment) never open on their own: the game never does either. Each
// gameplay scene is visited once at the start, until it has added its environment, so that these are
// known before the first random pick.
class SceneChooser {
  public:
    explicit SceneChooser(const std::vector<std::string>& build) : build_(build) {}

    /// After the first scene: it has made the level-scene table.
    void ReadLevels() {
        const SceneDataHandler* table = SceneDataHandler::Instance();
        ASSERT_NE(table, nullptr) << build_.front() << " made no level-scene table";
        levels_ = static_cast<int>(table->scenesData.size());
        ASSERT_GT(levels_, 0);
        for (int level = 0; level < levels_; ++level) {
            const std::string& scene = table->scenesData[static_cast<size_t>(level)].SceneName;
            if (gameplay_.insert(scene).second) tour_.push_back(level);
        }
    }
    void Added(const std::string& scene) { added_.insert(scene); }
    /// False while the scene just opened is a gameplay scene of the tour that has not added its environment.
    bool Settled() const { return !touring_ || added_.size() > addedBefore_; }

    struct Pick {
        std::string scene;
        std::string label;  ///< the scene, and the level when it is a level's
    };
    /// The scene to open next, with "Activity" set when it is a level's.
    Pick Next(std::mt19937_64& random) {
        touring_ = !tour_.empty();
        addedBefore_ = added_.size();
        if (touring_) {
            const int level = tour_.front();
            tour_.erase(tour_.begin());
            return Level(level);
        }
        std::vector<std::string> screens;
        for (size_t i = 1; i < build_.size(); ++i)
            if (!gameplay_.count(build_[i]) && !added_.count(build_[i])) screens.push_back(build_[i]);
        // Levels and screens are picked alike often, whatever the number of each.
        if (screens.empty() || random() % 2 == 0) return Level(static_cast<int>(random() % levels_));
        const std::string& screen = screens[random() % screens.size()];
        return {screen, screen};
    }

  private:
    Pick Level(int level) {
        engine::Prefs::SetInt(PrefKeys::Activity, level);
        const std::string scene = SceneDataHandler::SceneOfLevel(SceneDataHandler::Instance(), level, "soak");
        return {scene, scene + ", level " + std::to_string(level)};
    }

    const std::vector<std::string>& build_;
    int levels_ = 0;
    std::set<std::string> gameplay_;  // the scenes the level-scene table names
    std::set<std::string> added_;     // scenes seen added to another
    std::vector<int> tour_;           // the first level of each gameplay scene, still to visit
    bool touring_ = false;
    size_t addedBefore_ = 0;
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

// Whether a scene is still being built: the game changes scenes only after one has loaded (its loading
// screens cover the controls until then), so the soak waits too.
bool Building(const engine::World& world) {
    for (const auto& scene : world.Scenes())
        if (!scene->IsLoaded()) return true;
    return false;
}

// The scenes loaded and the level being played, for telling where an error came from.
std::string Where(const engine::World& world) {
    std::string where;
    for (const auto& scene : world.Scenes())
        where += (where.empty() ? "" : "+") + scene->Name() + (scene->IsLoaded() ? "" : " (loading)");
    return where + ", level " + std::to_string(engine::Prefs::GetInt(PrefKeys::Activity));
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
    struct Seen {
        int count = 0;
        std::string first;  // where it first came: the scenes loaded then, and the level ("Activity")
    };
    std::map<std::string, Seen> unexplained;  // by error text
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
        SceneChooser chooser(names);
        const int listener = scenes.AddSceneLoaded([&](engine::Scene* added, engine::LoadSceneMode mode) {
            if (mode == engine::LoadSceneMode::Additive) chooser.Added(added->Name());
        });
        std::string scene;  // what was opened last, with its level: the key of the heap's baseline
        std::shared_ptr<engine::AsyncOperation> opening;
        int settle = -1;
        int sinceChange = 0;  // frames
        // The run starts where the game starts, whose first scene makes what lasts the whole run (the
        // level table, the save data). Later scenes open as the game's screens open them: asynchronously,
        // in place of the loaded ones.
        for (const std::string& e : scenes.LoadNow(names.front())) ADD_FAILURE() << names.front() << ": " << e;
        scene = names.front();
        ++loads[scene];
        ++sceneChanges;
        settle = kSettleFrames;
        chooser.ReadLevels();
        auto change = [&] {
            const SceneChooser::Pick next = chooser.Next(random);
            ASSERT_FALSE(next.scene.empty());
            scene = next.label;
            opening = scenes.LoadSceneAsync(next.scene);
            ++sceneChanges;
            settle = -1;
            sinceChange = 0;
        };
        while (!HasFailure() && (minutes > 0 ? Clock::now() < end : frames < kSmokeFrames)) {
            player.Frame(engine::Input::Get());
            world.Frames(1);
            ++frames;
            for (const engine::LogLine& line : world.Log().lines) {
                if (line.level != engine::LogLevel::Error) continue;
                Seen& seen = unexplained[line.text];
                if (seen.count++ == 0) seen.first = Where(world.World());
            }
            world.Log().lines.clear();
            // The first load of a scene fills caches (assets, sounds); the second is the baseline.
            if (settle >= 0 && settle-- == 0 && loads[scene] >= 2) {
                const size_t heap = LiveHeapBytes();
                auto [at, added] = baseline.try_emplace(scene, heap);
                const size_t growth = heap > at->second ? heap - at->second : 0;
                if (growth > worstGrowth) worstGrowth = growth, worstScene = scene;
                EXPECT_LE(growth, kMaxHeapGrowth) << scene << " on load " << loads[scene];
            }
            if (opening && opening->isDone) {
                EXPECT_EQ(opening->error, "") << scene;
                opening = nullptr;
                ++loads[scene];
                settle = kSettleFrames;
            }
            // A gameplay scene that never adds its environment has logged why; the run goes on after a while.
            const bool settled = chooser.Settled() || ++sinceChange > kFramesPerSceneChange;
            if (!opening && settled && !Building(world.World()) && random() % kFramesPerSceneChange == 0) change();
        }
        scenes.RemoveSceneLoaded(listener);
    }
    if (!unexplained.empty()) {
        const std::set<std::string> expected = WalkthroughErrors();
        for (const auto& [text, seen] : unexplained)
            if (!expected.count(text))
                ADD_FAILURE() << "error no walkthrough shows (" << seen.count << "x, first in " << seen.first
                              << "): " << text;
    }
    std::printf("soak (seed %llu): %lld frames, %d scene loads, %zu error texts, heap growth at most %.1f MiB%s\n",
                static_cast<unsigned long long>(seed), frames, sceneChanges, unexplained.size(),
                worstGrowth / 1048576.0, worstScene.empty() ? "" : (" (" + worstScene + ")").c_str());
}

}  // namespace
