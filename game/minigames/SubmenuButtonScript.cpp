/*
 * Sizes a submenu button from its SubmenuControl and, on a click, turns the button's index into a
 * scene to load. Start finds the control by tag and keeps it in parent, which the click handler
 * relies on. The lookup goes from miniGameID to a title and from the title to its entry, both held
 * by the control.
 */
#include "game/minigames/SubmenuButtonScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "game/minigames/MenuNavigation.h"
#include "game/minigames/SubmenuControl.h"

namespace {
// The height follows from the width: a button 520 pixels wide becomes 100 high.
constexpr float kWidthToHeight = 5.2f;
}

void SubmenuButtonScript::Start() {
    // Done before the control is looked up, so the button gets its picture even when the control
    // is missing.
    if (auto* image = GetComponent<engine::Image>()) image->sprite = spriteButton;
    layout = GetComponent<engine::LayoutElement>();
    engine::GameObject* menu = engine::GameObject::FindWithTag("Submenu Parent");
    parent = menu ? menu->GetComponent<SubmenuControl>() : nullptr;
    if (!parent) {
        engine::Log::Warningf("{}: no SubmenuControl on an object tagged \"Submenu Parent\"",
                              gameObject()->Path());
        return;
    }
    if (layout) {
        layout->preferredWidth = parent->getWidth();
        layout->preferredHeight = layout->preferredWidth / kWidthToHeight;
    }
}

// Without a control the click does nothing, as Start has already logged the reason. An index
// outside the list gives an empty title, and a title without an entry ends in the warning instead
// of a scene load.
void SubmenuButtonScript::OnButtonClick() {
    if (!parent) return;
    const std::string title = parent->TitleOf(miniGameID);
    const SubmenuTitle* entry = parent->Find(title);
    if (!entry) {
        engine::Log::Warningf("{}: the submenu names no scene for \"{}\"", gameObject()->Path(), title);
        return;
    }
    Lume::LoadLearningScene(entry->scene, *this);
}

void SubmenuButtonScript::Register(engine::Registry& r) {
    r.Component<SubmenuButtonScript>("SubmenuButtonScript")
        .Field("miniGameID", &SubmenuButtonScript::miniGameID)
        .Field("spriteButton", &SubmenuButtonScript::spriteButton)
        .Field("layout", &SubmenuButtonScript::layout, engine::kRuntime)
        .Field("parent", &SubmenuButtonScript::parent, engine::kRuntime)
        .Op("OnButtonClick", &SubmenuButtonScript::OnButtonClick);
}
