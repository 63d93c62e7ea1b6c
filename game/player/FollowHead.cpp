/*
 * Copies the followed pose in Update without any smoothing, and leaves this object where it is
 * while nothing is assigned.
 */
#include "game/player/FollowHead.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void FollowHead::Update() {
    const engine::Transform* head = ObjectToFollow.Get();
    if (!head) return;
    transform()->SetLocalPosition(head->Position());
    transform()->SetLocalRotation(head->Rotation());
}

void FollowHead::Register(engine::Registry& r) {
    r.Component<FollowHead>("FollowHead").Field("ObjectToFollow", &FollowHead::ObjectToFollow);
}
