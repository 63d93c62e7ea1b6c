/*
 * Reads the back key and loads scenes by name, resolving the name to a file before asking for the
 * load.
 */
#include "game/minigames/MenuNavigation.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

namespace Lume {

bool BackKeyDown() {
    return engine::Input::GetButtonDown("Cancel") || engine::Input::GetKeyDown("Escape");
}

bool LoadLearningScene(const std::string& scene, const engine::Component& owner) {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    std::string name, error;
    int buildIndex = -1;
    // The empty name is caught before ResolveFile runs, so error is still blank then and the
    // warning supplies its own text.
    if (scene.empty() || scenes.ResolveFile(scene, name, buildIndex, error).empty()) {
        engine::Log::Warningf("{}: cannot open \"{}\": {}", owner.gameObject()->Path(), scene,
                              scene.empty() ? "no scene named" : error);
        return false;
    }
    scenes.LoadScene(scene);
    return true;
}

}  // namespace Lume
