/*
 * Ties a menu's enabled state to the world's MenuSystem, which lists it from OnEnable to
 * OnDisable, and exposes its fields to reflection.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Reflect.h"
#include "engine/ui/MenuSystem.h"
#include "engine/ui/Selectable.h"

namespace engine {

void Menu::OnEnable() {
    MenuSystem::Get().Add(this);
}

void Menu::OnDisable() {
    // Either lookup may yield null; there is then no list to leave.
    if (World* world = World::CurrentOrNull())
        if (MenuSystem* menus = world->FindService<MenuSystem>()) menus->Remove(this);
}

void Menu::Register(Registry& r) {
    r.Component<Menu>("Menu")
        .Field("onBack", &Menu::onBack)
        .Field("navigable", &Menu::navigable)
        .Field("firstSelected", &Menu::firstSelected);
}

}  // namespace engine
