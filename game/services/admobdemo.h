// Switches between the two ad test panels, in the scene "Test" only: two immediate-mode buttons at the
// top of the screen each show one panel and hide the other.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class admobdemo : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::GameObject> ShowGameAds;
    engine::Ref<engine::GameObject> ShowIndieAds;

    void Update() override;

  private:
    void Show(bool gameAds);
};
