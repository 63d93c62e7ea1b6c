// A UI group fades and gates a whole subtree of the UI: its alpha multiplies the opacity of everything
// below it, a group that is not interactable switches off the buttons and sliders below it, and one that
// does not block raycasts lets pointers pass through its subtree to what lies behind. Groups nest: each
// one combines with those above it unless it ignores its parent groups.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;
class Registry;

/// What the enabled groups from an object up to the root (or up to one that ignores its parents) add up
/// to, the object's own groups included.
struct UIGroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class UIGroup : public Behaviour {
  public:
    static void Register(Registry& registry);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static UIGroupEffect EffectOn(const GameObject& object);
    /// The effect on `object` given the effect on its parent (for walks down the hierarchy).
    static UIGroupEffect Below(const GameObject& object, const UIGroupEffect& parentEffect);

  private:
    /// Multiplies in the object's enabled groups; true when one of them ignores its parents.
    static bool Accumulate(const GameObject& object, UIGroupEffect& effect);
};

}  // namespace engine
