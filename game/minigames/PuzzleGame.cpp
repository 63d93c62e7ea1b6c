/*
 * Keeps a deadline in real time, set by each restart to the current time plus adDelay. Awake
 * subscribes to scene loads and OnDestroy unsubscribes, as the callback holds a pointer to this
 * object.
 */
#include "game/minigames/PuzzleGame.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

namespace {
float Now() {
    return static_cast<float>(engine::Time::RealTimeSinceStartup());
}
}  // namespace

bool PuzzleGame::isTimeUp() const {
    return Now() > curTimePlusDelay;
}

void PuzzleGame::ResetTime() {
    curTimePlusDelay = Now() + adDelay;
}

void PuzzleGame::Awake() {
    sceneLoaded_ =
        engine::SceneManager::Get().AddSceneLoaded([this](engine::Scene* scene, engine::LoadSceneMode) {
            // An early load leaves the deadline alone: with a delay of 120 set at 10 s, a load at
            // 100 s changes nothing, and one at 131 s moves it to 251.
            if (scene->Name() == loadedLevelNameForAd && isTimeUp()) ResetTime();
        });
}

void PuzzleGame::OnDestroy() {
    if (engine::SceneManager* scenes = engine::World::Current().FindService<engine::SceneManager>())
        scenes->RemoveSceneLoaded(sceneLoaded_);
}

void PuzzleGame::Register(engine::Registry& r) {
    r.Component<PuzzleGame>("PuzzleGame")
        .Field("loadedLevelNameForAd", &PuzzleGame::loadedLevelNameForAd)
        .Field("adDelay", &PuzzleGame::adDelay)
        .Field("curTimePlusDelay", &PuzzleGame::curTimePlusDelay, engine::kRuntime)
        .Op("ResetTime", &PuzzleGame::ResetTime);
}
