/*
 * Copies finger rotations from a posed hand onto this one. Bind pairs the bones by name once per
 * pose root, and Solve then blends each pair's local rotations every frame, leaving positions
 * alone.
 */
#include "engine/ik/HandPoser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"

namespace engine {

void HandPoser::Unbind() {
    for (Finger& finger : fingers_) finger.pose.Restore();
    fingers_.clear();
    bound_ = nullptr;
}

// Pairs each bone below the hand with the bone of the same name below the pose's, level by level.
void HandPoser::BindBelow(Transform* bone, Transform* source) {
    for (Transform* child : bone->Children()) {
        Transform* match = nullptr;
        // Without a break, the last of several siblings with the same name wins.
        for (Transform* candidate : source->Children())
            if (candidate->gameObject()->Name() == child->gameObject()->Name()) match = candidate;
        // A bone with no match is skipped together with everything below it.
        if (!match) continue;
        // This reference must not be used after the recursive call, which can grow the vector and
        // move its elements.
        Finger& finger = fingers_.emplace_back();
        finger.pose.Bind(child);
        finger.source = match;
        BindBelow(child, match);
    }
}

void HandPoser::Bind() {
    // Bones added below an already bound root are not picked up until the root changes or the
    // component is disabled.
    if (bound_.Get() == poseRoot.Get() && bound_) return;
    Unbind();
    if (Transform* source = poseRoot.Get()) {
        fingers_.reserve(16);
        BindBelow(transform(), source);
        bound_ = source;
    }
}

void HandPoser::Solve() {
    Bind();
    const float w = Clamp01(weight);
    for (Finger& finger : fingers_) {
        finger.pose.Begin();
        Transform* bone = finger.pose.Bone();
        const Transform* source = finger.source.Get();
        if (bone && source && w > 0) bone->SetLocalRotation(Slerp(bone->LocalRotation(), source->LocalRotation(), w));
        finger.pose.End();
    }
}

void HandPoser::OnDisable() {
    IKComponent::OnDisable();
    Unbind();
}

void HandPoser::Register(Registry& r) {
    r.Component<HandPoser, IKComponent>("HandPoser").Field("poseRoot", &HandPoser::poseRoot);
}

}  // namespace engine
