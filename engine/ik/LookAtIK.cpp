#include "engine/ik/LookAtIK.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"

namespace engine {

void LookAtIK::Awake() {
    pose_ = transform()->LocalRotation();
}

// Solved from the pose every frame, so the turn never accumulates and a weight of 0 leaves the pose.
void LookAtIK::LateUpdate() {
    Transform* head = transform();
    head->SetLocalRotation(pose_);
    const Transform* aim = target.Get();
    if (!aim || weight <= 0) return;
    const Vector3 toTarget = aim->Position() - head->Position();
    if (toTarget.SqrMagnitude() < 1e-8f) return;
    const Quaternion posed = head->Rotation();
    const Quaternion look = Quaternion::LookRotation(toTarget, posed * Vector3::Up());
    const float angle = Angle(posed, look);
    const float reach = angle > maxAngle ? maxAngle / angle : 1.0f;
    head->SetRotation(Slerp(posed, look, Clamp01(weight) * reach));
}

void LookAtIK::OnDisable() {
    transform()->SetLocalRotation(pose_);
}

void LookAtIK::Register(Registry& r) {
    r.Component<LookAtIK, IKComponent>("LookAtIK")
        .Field("target", &LookAtIK::target)
        .Field("maxAngle", &LookAtIK::maxAngle);
}

}  // namespace engine
