/*
 * Drives the scene manager frame by frame and checks when a load takes effect, what it replaces
 * and what a failed one leaves behind. Each test starts with Home loaded and then asks for a load
 * that either finishes within a frame or is spread over several. Results are read from the loaded
 * scenes' names, object lookups, the events that probes record, and the log. Ghost is in the build
 * list without a file, so a test can write one or use its absence.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/scene/SceneContent.h"

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::SceneManager;
using test::Probe;

// Names the objects after the scene with a running number, so ("Away", 10) gives Away0 to Away9,
// each with a probe that records its events. The text ends inside the object list, which lets a
// caller append further entries.
std::string ManyObjects(const char* scene, int count) {
    std::string yaml = std::string("scene: ") + scene + "\nobjects:\n";
    for (int i = 0; i < count; ++i)
        yaml += "  - name: " + std::string(scene) + std::to_string(i) +
                "\n    components:\n      - type: Test.Probe\n";
    return yaml;
}

class SceneManagerTest : public test::SceneContent, public test::ProbeTest {
  protected:
    // Home's two objects carry no probes, so the probe events a test counts come from the scenes
    // it loads itself.
    SceneManagerTest() : ProbeTest(Dir()), scenes(SceneManager::Get()) {
        Write("scenes/Home.yaml", "scene: Home\nobjects:\n  - name: Keeper\n  - name: HomeOnly\n");
        Write("scenes/Away.yaml", ManyObjects("Away", 10));
        // An EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(scenes.LoadNow("Home").empty());
    }
    // Skips scenes that the world lists but that are not loaded. The names come in the world's
    // order, which need not be the order in which the scenes went live.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (const auto& s : world.Scenes())
            if (s->IsLoaded()) names.push_back(s->Name());
        return names;
    }
    SceneManager& scenes;
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAndKeepsPersistentObjects) {
    GameObject* keeper = GameObject::Find("Keeper");
    // Must come before the load: it takes Keeper out of the fate of Home, while HomeOnly stays
    // behind to show what happens to an ordinary object.
    world.DontDestroyOnLoad(keeper);
    scenes.LoadScene("Away");
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Home"}) << "loads at the end of the frame";
    world.Frame();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Away"});
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Away");
    // Build indexes start at 0 with Home, so Away is 1.
    EXPECT_EQ(scenes.ActiveScene()->BuildIndex(), 1);
    // The same pointer is expected: the object itself survives and is not created anew.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(GameObject::Find("HomeOnly"), nullptr);
    EXPECT_NE(GameObject::Find("Away9"), nullptr);
    EXPECT_EQ(test::CountOf("Away0.Awake"), 1);
    EXPECT_EQ(test::CountOf("Away0.Start"), 0) << "starts in the next frame";
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheLoadedScenes) {
    // Requests Away by its build index rather than by name.
    scenes.LoadScene(1, LoadSceneMode::Additive);
    world.Frame();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home", "Away"}));
    // An additive load does not change which scene is active.
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Home");
    EXPECT_NE(GameObject::Find("HomeOnly"), nullptr);
    EXPECT_EQ(scenes.FindScene("Away")->RootObjects().size(), 10u);
    // Unlike loading, unloading takes effect at once: the checks below pass without another frame.
    scenes.UnloadScene(scenes.FindScene("Away"));
    EXPECT_EQ(test::CountOf("Away3.OnDestroy"), 1);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Home"});
}

TEST_F(SceneManagerTest, AsyncProgressRisesOverFramesThenCompletesOnActivation) {
    auto op = scenes.LoadSceneAsync("Away");
    // Seeds the list with the value right after the request, before a frame has run, which the
    // test later expects to be 0.
    std::vector<float> progress{op->progress};
    int frames = 0;
    // The limit of 100 frames turns a load that never finishes into a failed check instead of an
    // endless loop.
    while (!op->isDone && frames < 100) {
        EXPECT_EQ(GameObject::Find("Away0"), nullptr) << "not found before activation";
        EXPECT_NE(GameObject::Find("HomeOnly"), nullptr);
        world.Frame();
        ++frames;
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_TRUE(op->error.empty());
    EXPECT_GE(frames, 3) << "spread over several frames";
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LE(progress[i], progress[i + 1]);
    // Both loops leave out the last entry, which is 1 after activation. With readings of 0, 0.5,
    // 0.9 and 1, say, the first three must stay at or below 0.9.
    for (size_t i = 0; i + 1 < progress.size(); ++i) EXPECT_LE(progress[i], 0.9f) << "before activation";
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Away"});
}

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = scenes.LoadSceneAsync("Away", LoadSceneMode::Additive);
    // Set before the first frame runs, so the load has no chance to activate earlier.
    op->allowSceneActivation = false;
    world.RunFrames(30);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(GameObject::Find("Away0"), nullptr);
    EXPECT_EQ(test::CountOf("Away0.Awake"), 0);
    op->allowSceneActivation = true;
    // Reading is finished by now, so a single frame is enough to activate the scene and complete
    // the operation.
    world.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_NE(GameObject::Find("Away0"), nullptr);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Home", "Away"}));
}

TEST_F(SceneManagerTest, TwoAsyncLoadsAtOnce) {
    Write("scenes/Ghost.yaml", ManyObjects("Ghost", 3));
    auto away = scenes.LoadSceneAsync("Away", LoadSceneMode::Additive);
    away->allowSceneActivation = false;
    // Ghost loads in single mode while Away is held back. That removes Home, which is loaded, but
    // must not cancel Away, which is still pending.
    auto ghost = scenes.LoadSceneAsync("Ghost");
    world.RunFrames(20);
    EXPECT_TRUE(ghost->isDone);
    EXPECT_FALSE(away->isDone);
    away->allowSceneActivation = true;
    world.Frame();
    EXPECT_TRUE(away->isDone);
    // Away stands first although it went live last.
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Away", "Ghost"}));
    // Ten objects from Away and three from Ghost. Home's two are gone.
    EXPECT_EQ(GameObject::AllObjects(false).size(), 13u);
}

TEST_F(SceneManagerTest, SceneLoadedListenersRunAfterTheObjectsAreEnabled) {
    std::vector<std::string> calls;
    // Notes the latest probe event at the moment of the call, which shows how far the new objects
    // had come by then.
    const int id = scenes.AddSceneLoaded([&](engine::Scene* scene, LoadSceneMode mode) {
        calls.push_back(scene->Name() + (mode == LoadSceneMode::Single ? " single" : " additive") +
                        " after " + test::Events().back());
    });
    scenes.LoadScene("Away", LoadSceneMode::Additive);
    world.Frame();
    // Away9 is the last of the ten objects, so its OnEnable as the latest event means the listener
    // ran after the whole scene was enabled.
    EXPECT_EQ(calls, std::vector<std::string>{"Away additive after Away9.OnEnable"});
    scenes.RemoveSceneLoaded(id);
    scenes.LoadScene("Home");
    world.Frame();
    // The count stays at 1 because the removed listener no longer hears of Home's load.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SceneManagerTest, LoadRequestedByAListenerRunsNextFrame) {
    // The check on the name ends the chain: without it, Home's own load would request Home again,
    // frame after frame.
    scenes.AddSceneLoaded([&](engine::Scene* scene, LoadSceneMode) {
        if (scene->Name() == "Away") scenes.LoadScene("Home");
    });
    scenes.LoadScene("Away");
    world.Frame();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Away"});
    world.Frame();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Home"});
}

TEST_F(SceneManagerTest, MissingSceneGivesOneErrorAndADoneOperation) {
    auto op = scenes.LoadSceneAsync("Nowhere");
    world.Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("Nowhere"), std::string::npos);
    EXPECT_EQ(tw.Log().Count("Nowhere"), 1u);

    // The game's scene names come from scene data: a path, even to a scene of the build, is not followed.
    const std::string paths[] = {Dir() + "/scenes/Away.yaml", "../scenes/Away", "Away.yaml"};
    // LoadNow follows a file path, but this call must refuse one even where the file exists.
    for (const std::string& path : paths) {
        auto byPath = scenes.LoadSceneAsync(path);
        world.Frame();
        EXPECT_TRUE(byPath->isDone) << path;
        EXPECT_NE(byPath->error.find("not by a file path"), std::string::npos) << byPath->error;
    }

    // The build list has indexes 0 to 2. A bad index is known at once, so the operation is done
    // without a frame.
    auto byIndex = scenes.LoadSceneAsync(7);
    EXPECT_TRUE(byIndex->isDone);
    EXPECT_NE(byIndex->error.find("build index 7"), std::string::npos);
    scenes.LoadScene(-1);
    scenes.LoadScene("Ghost");
    world.Frame();
    EXPECT_EQ(tw.Log().Count("build index -1"), 1u);
    EXPECT_EQ(tw.Log().Count("Ghost"), 1u);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Home"});
}

TEST_F(SceneManagerTest, BrokenAsyncLoadLeavesNothingBehind) {
    // The bad layer is on the last of thirteen objects, so the twelve before it are valid and must
    // still not wake.
    Write("scenes/Ghost.yaml", ManyObjects("Ghost", 12) + "  - name: Bad\n    layer: Lava\n");
    auto op = scenes.LoadSceneAsync("Ghost");
    world.RunFrames(20);
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("unknown layer \"Lava\""), std::string::npos) << op->error;
    EXPECT_EQ(test::CountOf("Ghost0.Awake"), 0);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Home"});
    // Counts the world's full list, since LoadedNames would hide a leftover scene that was never
    // marked as loaded.
    EXPECT_EQ(world.Scenes().size(), 1u);
}

}  // namespace
