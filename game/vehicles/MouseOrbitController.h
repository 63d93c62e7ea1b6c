// A camera that orbits its target while the left mouse button is held (turning the birthday cake round
// on the party's preview screen, a showroom view): dragging turns it, the wheel brings it nearer or
// further, within its pitch and distance limits.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Transform;
}  // namespace engine

class MouseOrbitController : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Transform> Target;
    float Distance = 5;  ///< metres from the target
    float XSpeed = 120;
    float YSpeed = 120;
    float YMinLimit = 20;  ///< degrees of pitch
    float YMaxLimit = 80;
    float DistanceMin = 0.5f;
    float DistanceMax = 15;

    void Start() override;
    void LateUpdate() override;

  private:
    float x_ = 0;  ///< yaw, degrees
    float y_ = 0;  ///< pitch, degrees
};
