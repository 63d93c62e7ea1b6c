// One dot of a dot picture: it shows one picture while free and another once joined, and a tap asks
// its picture to join it to the dot before.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerHandlers.h"
#include "game/minigames/DotStatus.h"

namespace engine {
class Registry;
class Sprite;
}  // namespace engine

class DotParent;

class DotBehaviour : public engine::Behaviour, public engine::ClickHandler {
  public:
    static void Register(engine::Registry& registry);

    int dot_ID = -1;  ///< place in its picture, from 0
    engine::Ref<engine::Sprite> start;  ///< shown once joined
    engine::Ref<engine::Sprite> end;    ///< shown while free
    DotStatus status = DotStatus::isFree;
    engine::Ref<DotParent> parent;

    /// Distance from the dot to `pos` in the screen's plane.
    float getDistanceTo(engine::Vector3 pos) const;
    /// Degrees from the x axis of the direction from the dot to `pos`.
    float getAngle(engine::Vector3 pos) const;

    void Start() override;
    void Update() override;
    void OnClicked(const engine::PointerEvent& event) override;
};
