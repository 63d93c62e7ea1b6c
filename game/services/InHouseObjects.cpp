/*
 * Finds, changes and creates the in-house ad objects by name and child position. The lookups
 * return null when something is missing, and the helpers built on them then do nothing, so callers
 * need not check that an ad exists.
 */
#include "game/services/InHouseObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UILayer.h"
#include "game/services/FamilyBuild.h"

namespace game {

// An object already due for destruction counts as missing.
engine::GameObject* Named(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && !object->IsDestroyPending() ? object : nullptr;
}

// Walks down one child index per step: {0, 0} is the first child of the first child. An empty path
// gives the object itself, and a null object or an index out of range gives null.
engine::GameObject* ChildAt(engine::GameObject* object, std::initializer_list<int> path) {
    for (int index : path) {
        if (!object || index < 0 || index >= object->transform()->ChildCount()) return nullptr;
        object = object->transform()->GetChild(index)->gameObject();
    }
    return object;
}

engine::GameObject* FullScreenAdPanel() {
    return ChildAt(Named("Big(Clone)"), {0, 0, 0});
}

void SetChildActive(std::string_view name, int index, bool active) {
    if (engine::GameObject* child = ChildAt(Named(name), {index})) child->SetActive(active);
}

engine::UILayer* LayerOf(std::string_view name) {
    engine::GameObject* object = Named(name);
    return object ? object->GetComponent<engine::UILayer>() : nullptr;
}

void KeepAcrossScenes(engine::GameObject* object) {
    // A child object is only warned about, and the caller carries on.
    if (object->transform()->Parent()) {
        engine::Log::Warningf("{}: only a scene's root object can be kept across scene loads",
                              object->Path());
        return;
    }
    engine::World::Current().DontDestroyOnLoad(object);
}

// Null in the family build or when the template is missing.
engine::GameObject* CreateInHouseAd(std::string_view templateName) {
    if constexpr (kFamilyBuild) return nullptr;
    const engine::Template* original = engine::Resources::Load(templateName);
    return original ? engine::Resources::Instantiate(original) : nullptr;
}

}  // namespace game
