// Sells the second playable character for in-game cash: until it is bought the character wears a lock
// and a price and touching it offers the purchase; once bought it is chosen like the first.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider;
class GameObject;
class Image;
class ParticleEffect;
class Registry;
}  // namespace engine

class OnMouseDownEvents;

class BuyCharacter : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::BoxCollider> BuyTrigger;
    engine::Ref<engine::BoxCollider> SelectTrigger;
    engine::Ref<engine::Image> CharacterLock;
    int Price = 0;
    engine::Ref<engine::GameObject> NotEnoughCash;
    engine::Ref<engine::GameObject> BuyPanel;
    engine::Ref<engine::GameObject> PriceText;
    engine::Ref<OnMouseDownEvents> Events;  ///< the character's touch: selects it
    engine::Ref<engine::ParticleEffect> Poof;

    void Start() override { Refresh(); }
    void Buy();

  private:
    void Refresh();
};
