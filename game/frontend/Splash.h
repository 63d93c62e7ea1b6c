// The first scene: keeps the screen awake, waits ten seconds and loads the main menu.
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
    void Quit();

  private:
    engine::Routine WaitThenLoadMenu();
};
