// On screens that rebuild the banner: the banner is removed while the screen opens, made anew on the
// first frame of the screen object named "1", and made anew when the screen closes.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class HideBanner1 : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
