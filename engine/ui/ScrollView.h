// A scrolling view: its content rectangle (a child holding the list's items) is dragged by a pointer
// along the allowed directions, and kept from leaving the view: content larger than the view always
// covers it, smaller content stays at the view's top left.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Registry;

class ScrollView : public Behaviour, public DragHandler {
  public:
    static void Register(Registry& registry);

    Ref<UIRect> content;
    bool horizontal = true;
    bool vertical = true;

    /// Moves the content by a distance in the view's space, within the limits.
    void ScrollBy(Vector2 distance);

    void OnDragMove(const PointerEvent& event) override;
};

}  // namespace engine
