#include "game/vehicles/FollowPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void FollowPlayer::Register(engine::Registry& r) {
    r.Component<FollowPlayer>("FollowPlayer")
        .Field("Offset", &FollowPlayer::Offset)
        .Field("TurnWith", &FollowPlayer::TurnWith)
        .Field("Target", &FollowPlayer::Target, engine::kRuntime);
}

// The player may be placed after this object starts (an environment scene loads beside its gameplay
// scene), so the search repeats until it succeeds.
void FollowPlayer::LateUpdate() {
    if (!Target) {
        engine::GameObject* player = engine::GameObject::FindWithTag("Player");
        if (!player) return;
        Target = player->transform();
    }
    if (TurnWith)
        transform()->SetPositionAndRotation(Target->TransformPoint(Offset), Target->Rotation());
    else
        transform()->SetPosition(Target->Position() + Offset);
}
