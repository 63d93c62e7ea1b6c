#include "engine/ui/ColliderPointer.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ColliderPointer::ColliderPointer(World& world) {
    world.AddPhase(FrameWork::ColliderPointers, [this] { Tick(); });
}

ColliderPointer& ColliderPointer::Get() {
    return World::Current().Service<ColliderPointer>();
}

void ColliderPointer::Tick() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began && !touch.fromMouse) Press(touch.position);
    }
    if (Input::GetMouseButtonDown(0)) Press(Input::MousePosition());
}

GameObject* ColliderPointer::ObjectAt(Vector2 screenPoint) {
    if (auto* ui = World::Current().FindService<UiSystem>(); ui && ui->Raycast(screenPoint)) return nullptr;
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    const auto hit = Physics::Raycast(ray.origin, ray.direction);
    return hit && hit->collider ? hit->collider->gameObject() : nullptr;
}

// Handlers may deactivate or destroy the object, so they are collected first and checked before each call.
void ColliderPointer::Press(Vector2 screenPoint) {
    GameObject* object = ObjectAt(screenPoint);
    if (!object) return;
    std::vector<Ref<Behaviour>> handlers;
    for (const auto& component : object->Components())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            behaviour && dynamic_cast<ColliderPressHandler*>(behaviour))
            handlers.emplace_back(behaviour);
    for (const Ref<Behaviour>& handler : handlers)
        if (Behaviour* b = handler.Get(); b && b->IsActiveAndEnabled())
            dynamic_cast<ColliderPressHandler*>(b)->OnColliderPressed();
}

}  // namespace engine
