// The first scene: keeps the screen awake, waits ten seconds and loads the main menu. Once the game has
// been started before, a click, a tap or a key goes to the menu at once.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/SceneLoading.h"

namespace engine {
class Registry;
}

class Splash : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    Lume::SceneLoadHandle operation;

    void Start() override;
    void Update() override;
    void Quit();

  private:
    engine::Routine WaitThenLoadMenu();
    engine::Routine LoadMenu();

    engine::RoutineId waiting_ = 0;
    bool skipped_ = false;
};
