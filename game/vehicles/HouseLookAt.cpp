/*
 * Looks up the object tagged "Player" once at start and faces it anew every frame; if none was
 * found then, the rotation is left alone.
 */
#include "game/vehicles/HouseLookAt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void HouseLookAt::Register(engine::Registry& r) {
    r.Component<HouseLookAt>("HouseLookAt").Field("Target", &HouseLookAt::Target, engine::kRuntime);
}

void HouseLookAt::Start() {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    Target = player ? player->transform() : nullptr;
}

void HouseLookAt::Update() {
    if (Target) transform()->LookAt(Target->Position());
}
