// The base of a character's IK components (look-at, full-body biped, hand poser, foot grounding): each
// blends its solve over the animated pose by one master weight, which game code fades in and out, and
// is solved once per frame while enabled (IKSystem).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class IKComponent : public Behaviour {
  public:
    static void Register(Registry& registry);

    float weight = 1;  ///< 0 = IK off, 1 = fully on

    /// One solve over this frame's animated pose.
    virtual void Solve() = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
