/*
 * Decides at each call whether a control may react, from its own flag and the combined effect of
 * the UI groups on its object.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UIGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && UIGroup::EffectOn(*gameObject()).interactable;
}

void Selectable::Register(Registry& r) {
    r.Abstract<Selectable, Behaviour>("Selectable", TypeKind::Component)
        .Field("interactable", &Selectable::interactable);
}

}  // namespace engine
