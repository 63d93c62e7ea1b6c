// Shows the playable character chosen in the menu (the "Character" preference) and hides the others.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class CharacterPrefCheck : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::vector<engine::Ref<engine::GameObject>> Characters;

    void Awake() override;
};
