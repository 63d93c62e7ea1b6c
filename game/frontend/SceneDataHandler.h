// The level-scene table: which gameplay scene each level index plays in (row n is level n). Created by
// the first scene that holds one and kept for the rest of the run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/core/SceneSingleton.h"
#include "game/frontend/SceneData.h"

namespace engine {
class Registry;
}

class SceneDataHandler : public engine::Behaviour, public PersistentSingleton<SceneDataHandler> {
  public:
    static void Register(engine::Registry& registry);

    std::vector<SceneData> scenesData;

    void Awake() override { RegisterPersistent(this); }

    /// The scene of a level, or empty after an error naming `who` when the table, the row or the scene in
    /// the build is missing.
    static std::string SceneOfLevel(const SceneDataHandler* handler, int level, std::string_view who);
};
