// One way of framing the scene (the player's orbit, the car chase view, a dialogue close-up, a focus
// shot). The camera controller on the main camera shows the active virtual camera of highest priority.
// A virtual camera moves its own transform: it follows a target at an offset and aims at another; with
// neither it stays where it is placed. With avoidObstacles, a sphere swept from what the camera frames
// (its aim point, else its follow target) to the camera's place stops at the first collider in the way
// and the camera stands there instead, so it never looks through a wall or from inside furniture.
#pragma once

#include <cstdint>

#include "engine/camera/CameraPose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;
class Transform;

/// Target: the offset turns with the follow target (its rotation, not its scale). World: world axes.
enum class FollowSpace { Target, World };

class VirtualCamera : public Behaviour {
  public:
    static void Register(Registry& registry);

    int priority = 10;
    Ref<Transform> follow;
    /// When unset, the camera looks the way its follow target does (Target space) or keeps its rotation.
    Ref<Transform> lookAt;
    Vector3 aimOffset;       ///< metres from the look-at target to the point aimed at, in its own axes
    float fieldOfView = 60;  ///< vertical, degrees
    Vector3 followOffset;    ///< metres from the follow target, in followSpace
    FollowSpace followSpace = FollowSpace::Target;
    /// Time constants in seconds: after one, about two thirds of the gap is closed. 0 keeps up at once.
    float positionDamping = 0;
    float aimDamping = 0;
    bool avoidObstacles = false;
    float obstacleRadius = 0.2f;  ///< metres: how close the camera may come to a collider
    /// Leave out the layer of the follow target's own body.
    LayerMask obstacleLayers = LayerMask::Everything();
    /// Above 0: the sweep starts at most this high above the ground under the follow target (metres),
    /// so a jump higher than a wall does not carry the camera over it. 0: from the follow target.
    float obstacleOriginHeight = 0;

    CameraPose Pose() const;
    /// Later activations have larger numbers; they win ties of priority.
    uint64_t ActivationOrder() const { return activation_; }
    /// Its follow or aim target is moved by physics (a rigid body on the target or one of its parents).
    bool FollowsPhysics() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class CameraSystem;

    /// Moves and turns this camera's transform toward its targets by one step; the first step after
    /// the camera is enabled goes all the way.
    void UpdateCamera(float deltaTime);
    /// The point aimed at: the look-at target moved by aimOffset.
    Vector3 AimPoint() const;
    /// Where the obstacle sweep starts for a camera without an aim point.
    Vector3 SweepOrigin() const;
    /// `position`, or the nearest place before it that a sphere swept from `from` reaches.
    Vector3 Unobstructed(Vector3 from, Vector3 position) const;

    uint64_t activation_ = 0;
    bool snap_ = true;
};

}  // namespace engine
