// The bomb button of the birthday party: a screen button that is armed (its picture and its pulse)
// while this object is within range of the bomb; pressing it runs the in-range or the out-of-range list.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Registry;
class Sprite;
class Transform;
}  // namespace engine

class BombTrigger : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> Bomb;
    float Range = 0;  ///< metres; exactly at the range is out of it
    bool canBlast = false;
    engine::Ref<engine::Sprite> CanBlastImage;
    engine::Ref<engine::Sprite> CannotBlastImage;
    engine::Ref<engine::Image> BlastButton;  ///< its object carries the pulse's animation controller
    engine::EventList InRangeEvents;
    engine::EventList OutRangeEvents;

    void Update() override;
    void Blast();
};
