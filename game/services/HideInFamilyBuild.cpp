/*
 * Switches its object off on creation in the family build; in other builds the check compiles to
 * nothing.
 */
#include "game/services/HideInFamilyBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/services/FamilyBuild.h"

namespace game {

void HideInFamilyBuild::Awake() {
    if constexpr (kFamilyBuild) gameObject()->SetActive(false);
}

void HideInFamilyBuild::Register(engine::Registry& r) {
    r.Component<HideInFamilyBuild>("HideInFamilyBuild");
}

}  // namespace game
