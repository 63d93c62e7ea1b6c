#include "game/vehicles/WorldToScreen.h"

#include "engine/camera/Camera.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

void WorldToScreen::Register(engine::Registry& r) {
    r.Component<WorldToScreen>("WorldToScreen").Field("ObjectToFollow", &WorldToScreen::ObjectToFollow);
}

// Without a main camera (between cameras in a cut-scene) the element stays where it is.
void WorldToScreen::Update() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || !ObjectToFollow) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(ObjectToFollow->Position());
    transform()->SetPosition({screen.x, screen.y, 0});
}
