#include "engine/ik/LookAtIK.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"

namespace engine {

void LookAtIK::Awake() {
    pose_.Bind(transform());
}

// Solved from the pose every frame, so the turn never accumulates and a weight of 0 leaves the pose.
void LookAtIK::Solve() {
    pose_.Begin();
    Transform* head = transform();
    const Transform* aim = target.Get();
    const Vector3 toTarget = aim ? aim->Position() - head->Position() : Vector3::Zero();
    if (weight > 0 && toTarget.SqrMagnitude() >= 1e-8f) {
        const Quaternion posed = head->Rotation();
        const Quaternion look = Quaternion::LookRotation(toTarget, posed * Vector3::Up());
        const float angle = Angle(posed, look);
        const float reach = angle > maxAngle ? maxAngle / angle : 1.0f;
        head->SetRotation(Slerp(posed, look, Clamp01(weight) * reach));
    }
    pose_.End();
}

void LookAtIK::OnDisable() {
    IKComponent::OnDisable();
    pose_.Restore();
}

void LookAtIK::Register(Registry& r) {
    r.Component<LookAtIK, IKComponent>("LookAtIK")
        .Field("target", &LookAtIK::target)
        .Field("maxAngle", &LookAtIK::maxAngle);
}

}  // namespace engine
