#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/TestButtons.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

// Order 100: after the input sources (orders below 100) have fed this frame's pointers.
UiSystem::UiSystem(World& world) {
    world.AddPhase(FrameWork::UiPointers, [this] {
        LayOut();
        HandlePointers();
    });
    world.AddPhase(FrameWork::UiLayout, [this] { LayOut(); });
}

UiSystem& UiSystem::Get() {
    return World::Current().Service<UiSystem>();
}

void UiSystem::AddCanvas(UILayer* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiSystem::RemoveCanvas(UILayer* canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

std::vector<UILayer*> UiSystem::CanvasesTopFirst() const {
    std::vector<UILayer*> sorted(canvases_.rbegin(), canvases_.rend());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const UILayer* a, const UILayer* b) { return a->sortingOrder > b->sortingOrder; });
    return sorted;
}

float UiSystem::TextScale() {
    return Get().textScale_;
}

void UiSystem::SetTextScale(float scale) {
    Get().textScale_ = scale > 0 ? scale : 1;
}

GameObject* UiSystem::Raycast(Vector2 screenPoint) const {
    return RaycastUi(CanvasesTopFirst(), screenPoint);
}

// Nested canvases are laid out with the canvas at their root.
void UiSystem::LayOut() {
    const std::vector<UILayer*> canvases = canvases_;
    for (UILayer* canvas : canvases)
        if (canvas->IsRoot()) LayOutCanvas(*canvas);
}

// Touches first, then the left mouse button as the pointer kMousePointer; a mouse pressed and released
// within one frame still gives a whole click.
void UiSystem::HandlePointers() {
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (!touch.fromMouse) Route(touch.fingerId, touch.position, touch.phase);
    }
    const Vector2 mouse = Input::MousePosition();
    if (Input::GetMouseButtonDown(0))
        Route(kMousePointer, mouse, TouchPhase::Began);
    else if (Input::GetMouseButton(0))
        Route(kMousePointer, mouse, TouchPhase::Moved);
    if (Input::GetMouseButtonUp(0)) Route(kMousePointer, mouse, TouchPhase::Ended);
}

// A pointer that goes down on a test button belongs to it until it is lifted.
void UiSystem::Route(int pointerId, Vector2 position, TouchPhase phase) {
    TestButtons* buttons = World::Current().FindService<TestButtons>();
    if (auto held = heldByTestButton_.find(pointerId); held != heldByTestButton_.end()) {
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return;
        const std::string* label = buttons ? buttons->LabelAt(position) : nullptr;
        if (phase == TouchPhase::Ended && label && *label == held->second) buttons->Click(*label);
        heldByTestButton_.erase(held);
        return;
    }
    if (phase == TouchPhase::Began && buttons) {
        if (const std::string* label = buttons->LabelAt(position)) {
            heldByTestButton_[pointerId] = *label;
            return;
        }
    }
    dispatcher_.Feed(pointerId, position, phase, Raycast(position));
}

}  // namespace engine
