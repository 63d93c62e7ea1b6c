#include "game/core/OnMouseDownEvents.h"

#include "engine/core/Reflect.h"
#include "engine/ui/ColliderPointer.h"

void OnMouseDownEvents::Register(engine::Registry& r) {
    r.Component<OnMouseDownEvents>("OnMouseDownEvents").Field("OnClick", &OnMouseDownEvents::OnClick);
}

// Presses on colliders are only looked for once something listens for them.
void OnMouseDownEvents::OnEnable() {
    engine::ColliderPointer::Get();
}
