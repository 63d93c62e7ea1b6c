/*
 * Turns a level number into a scene name that can be loaded. The three checks run in order, table,
 * row and build, since each relies on the one before; the first to fail logs its cause and returns
 * an empty string, which callers test for.
 */
#include "game/frontend/SceneDataHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/scene/SceneManager.h"

std::string SceneDataHandler::SceneOfLevel(const SceneDataHandler* handler, int level, std::string_view who) {
    if (!handler) {
        engine::Log::Errorf("{}: no SceneDataHandler (level-scene table) to find level {}", who, level);
        return {};
    }
    // With 14 rows, levels 0 to 13 pass and 14 is refused.
    if (level < 0 || level >= static_cast<int>(handler->scenesData.size())) {
        engine::Log::Errorf("{}: level {} has no row in the level-scene table ({} rows)", who, level,
                            handler->scenesData.size());
        return {};
    }
    const std::string& scene = handler->scenesData[static_cast<size_t>(level)].SceneName;
    // Looked up before any loading starts, so a misspelt scene name in the table shows up here.
    if (engine::SceneManager::Get().Build().IndexOf(scene) < 0) {
        engine::Log::Errorf("{}: the scene \"{}\" of level {} is not in the build (build.yaml)", who, scene,
                            level);
        return {};
    }
    return scene;
}

void SceneDataHandler::Register(engine::Registry& r) {
    r.Component<SceneDataHandler>("SceneDataHandler").Field("scenesData", &SceneDataHandler::scenesData);
}
