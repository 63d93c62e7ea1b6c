// Keeps an object (a balloon's face, a price tag) turned towards a camera, every frame or once at start.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Registry;
}  // namespace engine

class LookAtCamera : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Camera> lookAtCamera;  ///< the main camera when unset
    bool lookOnlyOnAwake = false;

    void Start() override;
    void Update() override;
    void LookCam();
};
