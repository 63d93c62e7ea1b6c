/*
 * Turns the object's own transform toward a target, starting from the animated pose each frame and
 * limited to maxAngle.
 */
#include "engine/ik/LookAtIK.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ik/WorldFrame.h"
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
    if (weight > 0 && aim) {
        const WorldFrame parent = WorldFrame::Of(head->Parent());
        const WorldFrame posed = parent.Child(*head);
        const Vector3 toTarget = aim->Position() - posed.position;
        // A target on the head itself gives no direction to look in.
        if (toTarget.SqrMagnitude() >= 1e-8f) {
            // Using the posed up axis keeps the head's animated tilt.
            const Quaternion look = Quaternion::LookRotation(toTarget, posed.rotation * Vector3::Up());
            const float angle = Angle(posed.rotation, look);
            // Scales the blend so the turn stops at the limit: an angle of 120 with maxAngle 60
            // gives 0.5, and weight 0.5 halves that to a turn of 30.
            const float reach = angle > maxAngle ? maxAngle / angle : 1.0f;
            head->SetLocalRotation(parent.LocalRotationFor(Slerp(posed.rotation, look, Clamp01(weight) * reach)));
        }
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
