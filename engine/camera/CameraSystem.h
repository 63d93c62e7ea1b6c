// The camera module's state in a world: the enabled virtual cameras and camera controllers, the camera
// shakes under way, and the two points of the frame where cameras update: each physics step (after the
// simulation) and after the late updates, cut-scene directors and tweens.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"

namespace engine {

class CameraController;
class PostProcessVolume;
class VirtualCamera;

/// One decaying shake: an oscillation along `velocity` that dies out over `duration`.
struct CameraImpulse {
    double start = 0;       ///< game seconds
    Vector3 velocity;       ///< metres of peak displacement along the shake's direction
    float frequency = 12;   ///< Hz
    float duration = 0.5f;  ///< seconds
    float phase = 0;        ///< radians, drawn from the world's random source
};

class CameraSystem : public WorldService {
  public:
    explicit CameraSystem(World& world);
    static CameraSystem& Get();

    uint64_t NextActivation() { return ++activations_; }
    void AddCamera(VirtualCamera* camera);
    void RemoveCamera(VirtualCamera* camera);
    void AddController(CameraController* controller);
    void RemoveController(CameraController* controller);

    /// The enabled virtual camera of highest priority; of equal ones, the most recently activated.
    VirtualCamera* Best() const;

    void AddVolume(PostProcessVolume* volume);
    void RemoveVolume(PostProcessVolume* volume);
    /// The look the picture takes: of the enabled global volumes with a profile and a weight above 0, the
    /// one of highest priority (of equal ones, the most recently enabled); nullptr for none.
    const PostProcessVolume* ActiveVolume() const;

    void AddImpulse(const CameraImpulse& impulse);
    /// The sum of the shakes under way at game time `now`; ended ones are dropped.
    Vector3 Shake(double now);

  private:
    void Tick(bool physicsStep);

    uint64_t activations_ = 0;
    std::vector<Ref<VirtualCamera>> cameras_;
    std::vector<Ref<CameraController>> controllers_;
    std::vector<Ref<PostProcessVolume>> volumes_;
    std::vector<CameraImpulse> impulses_;
};

}  // namespace engine
