// The view the player sees: a perspective camera on a scene object, looking along the object's forward
// axis (Y up, Z forward, left-handed). Screen points are in pixels with the origin at the bottom left and,
// where they have a depth, z in metres in front of the camera. The aspect comes from the Screen.
#pragma once

#include "engine/camera/Ray.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

class Camera : public Behaviour {
  public:
    static void Register(Registry& registry);

    float fieldOfView = 60;      ///< vertical, degrees, above 0 and below 180
    float nearClipPlane = 0.3f;  ///< metres, above 0
    float farClipPlane = 1000;   ///< metres, beyond the near plane

    /// Screen width over height.
    static float Aspect();
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at the pixel (x, y), z metres in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// From the near plane through the pixel.
    Ray ScreenPointToRay(Vector2 screen) const;
    /// World to view space (the inverse of the object's position and rotation; scale is ignored).
    Matrix4x4 ViewMatrix() const;
    /// View space to clip space.
    Matrix4x4 ProjectionMatrix() const;
    /// The tangent of half the vertical field of view the projection uses.
    float TanHalfFov() const;

    /// The first enabled camera on an active object tagged "MainCamera", or nullptr.
    static Camera* Main();

    /// Warns about lens values out of range; the projection uses them clamped.
    void Awake() override;

  private:
    /// The point in view space at the pixel, `depth` in front.
    Vector3 ViewPointAt(Vector2 screen, float depth) const;
};

}  // namespace engine
