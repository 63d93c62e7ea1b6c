/*
 * Converts between world space, view space and screen pixels from the object's position and
 * rotation, the lens values and the screen size. The point conversions and the projection matrix
 * clamp the field of view alike, so picking agrees with what is drawn. Lens fields are clamped at
 * each use and never rewritten, so they can change at any time.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

constexpr float kMinNear = 1e-4f;
constexpr float kMinDepth = 1e-6f;

// Near 180 degrees the tangent of the half angle grows without bound, and at 0 it would be a zero
// divisor.
float ClampedFov(float fov) {
    return std::clamp(fov, 1.0f, 179.0f);
}
float ClampedNear(float nearPlane) {
    return std::max(nearPlane, kMinNear);
}

}  // namespace

void Camera::Register(Registry& r) {
    r.Component<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

void Camera::Awake() {
    const std::string where = gameObject()->Path();
    // Written as a negated range so that a NaN, which fails each comparison, is warned about too.
    if (!(fieldOfView > 0 && fieldOfView < 180))
        Log::Warningf("{}: Camera.fieldOfView {} is outside 0..180 degrees", where, fieldOfView);
    if (!(nearClipPlane > 0))
        Log::Warningf("{}: Camera.nearClipPlane {} must be above 0", where, nearClipPlane);
    if (!(farClipPlane > nearClipPlane))
        Log::Warningf("{}: Camera.farClipPlane {} must lie beyond nearClipPlane {}", where, farClipPlane,
                      nearClipPlane);
}

float Camera::Aspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

float Camera::TanHalfFov() const {
    return std::tan(ClampedFov(fieldOfView) * 0.5f * kDeg2Rad);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Transform* t = transform();
    const Vector3 view = Inverse(t->Rotation()) * (world - t->Position());
    // A point in the camera's own plane has no projection; it lands far off screen.
    const float depth = std::abs(view.z) < kMinDepth ? std::copysign(kMinDepth, view.z) : view.z;
    // With a 60 degree field the half tangent is about 0.577, so a point 5 m ahead and 2.887 m up
    // has ndcY 1, the top edge. Behind the camera the negative depth mirrors x and y; the returned
    // z keeps its sign so callers can tell.
    const float tanHalf = TanHalfFov();
    const float ndcX = view.x / (depth * tanHalf * Aspect());
    const float ndcY = view.y / (depth * tanHalf);
    return {(ndcX + 1) * 0.5f * static_cast<float>(Screen::Width()),
            (ndcY + 1) * 0.5f * static_cast<float>(Screen::Height()), view.z};
}

// Undoes the projection of WorldToScreenPoint: on a screen 1920 wide, x = 960 gives ndcX 0,
// straight ahead.
Vector3 Camera::ViewPointAt(Vector2 screen, float depth) const {
    const float ndcX = 2 * screen.x / static_cast<float>(Screen::Width()) - 1;
    const float ndcY = 2 * screen.y / static_cast<float>(Screen::Height()) - 1;
    const float tanHalf = TanHalfFov();
    return {ndcX * tanHalf * Aspect() * depth, ndcY * tanHalf * depth, depth};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Transform* t = transform();
    return t->Position() + t->Rotation() * ViewPointAt({screen.x, screen.y}, screen.z);
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    const Transform* t = transform();
    // The clamped near distance is above 0, so the vector normalised below has a length.
    const Vector3 onNear = ViewPointAt(screen, ClampedNear(nearClipPlane));
    return {t->Position() + t->Rotation() * onNear, (t->Rotation() * onNear).Normalized()};
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    // The translation applies first, bringing the camera to the origin before the rotation is
    // undone.
    return Matrix4x4::Rotate(Inverse(t->Rotation())) * Matrix4x4::Translate(-t->Position());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float nearPlane = ClampedNear(nearClipPlane);
    // Equal planes would make the depth range zero, so far stays at least 0.1% beyond near: 0.3
    // gives 0.3003 or more.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return Matrix4x4::Perspective(ClampedFov(fieldOfView), Aspect(), nearPlane, farPlane);
}

Camera* Camera::Main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* camera : object->GetComponents<Camera>())
            if (camera->IsEnabled()) return camera;
    return nullptr;
}

}  // namespace engine
