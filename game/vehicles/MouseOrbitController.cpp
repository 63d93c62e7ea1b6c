#include "game/vehicles/MouseOrbitController.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"

namespace {

// Wrapped once into -360..360, then held within the limits.
float ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

}  // namespace

void MouseOrbitController::Register(engine::Registry& r) {
    using M = MouseOrbitController;
    r.Component<M>("MouseOrbitController")
        .Field("Target", &M::Target)
        .Field("Distance", &M::Distance)
        .Field("XSpeed", &M::XSpeed)
        .Field("YSpeed", &M::YSpeed)
        .Field("YMinLimit", &M::YMinLimit)
        .Field("YMaxLimit", &M::YMaxLimit)
        .Field("DistanceMin", &M::DistanceMin)
        .Field("DistanceMax", &M::DistanceMax);
}

void MouseOrbitController::Start() {
    const engine::Vector3 angles = transform()->EulerAngles();
    x_ = angles.y;
    y_ = angles.x;
}

// The distance is held within its limits, so that the wheel cannot take the camera through its target
// (where the view would flip) or out of sight.
void MouseOrbitController::LateUpdate() {
    if (!Target || !engine::Input::GetMouseButton(0)) return;
    x_ += engine::Input::GetAxis("Mouse X") * XSpeed * Distance * 0.02f;
    y_ -= engine::Input::GetAxis("Mouse Y") * YSpeed * 0.02f;
    y_ = ClampAngle(y_, YMinLimit, YMaxLimit);
    Distance = std::clamp(Distance - engine::Input::GetAxis("Mouse ScrollWheel") * 5,
                          std::min(DistanceMin, DistanceMax), DistanceMax);
    const engine::Quaternion rotation = engine::Quaternion::Euler(y_, x_, 0);
    transform()->SetRotation(rotation);
    transform()->SetPosition(Target->Position() + rotation * engine::Vector3{0, 0, -Distance});
}
