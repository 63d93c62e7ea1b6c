/*
 * Builds the submenu's buttons from the list that menuType selects and answers their questions
 * about titles, scenes and width. Choose stores the selection in static members, so it outlives
 * any one instance and has to be called before Start reads it. Start clones a button for each
 * title; a clicked button later comes back through TitleOf and Find to learn its scene. The list
 * and menuType should therefore stay unchanged while the buttons are up, since each button holds
 * only an index.
 */
#include "game/minigames/SubmenuControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UIRect.h"
#include "game/minigames/GameParent.h"
#include "game/minigames/MenuNavigation.h"
#include "game/minigames/SubmenuButtonScript.h"

void SubmenuControl::Choose(SubMenuType type, std::string title) {
    menuType = type;
    gotoScene = std::move(title);
}

void SubmenuControl::Start() {
    engine::Log::Infof("Submenu: {}", gotoScene);
    // The index is a static of GameParent, so a value left by an earlier game would otherwise
    // carry over.
    GameParent::alphabetIndex = 0;
    if (const std::vector<std::string>* titles = Shown()) ButtonCloning(*titles);
}

// The pointer refers to a member list, so it is valid only as long as this object. The choice none
// gives nullptr, and Start then makes no buttons.
const std::vector<std::string>* SubmenuControl::Shown() const {
    switch (menuType) {
        case SubMenuType::LearntoRead:
            return &LearntoRead;
        case SubMenuType::LearntoWrite:
            return &LearntoWrite;
        case SubMenuType::Pattern:
            return &Pattern;
        case SubMenuType::none:
            break;
    }
    return nullptr;
}

// The range is checked before the cast, as a negative index would turn into a huge unsigned one.
// With three titles, index 2 gives the last and index 3 an empty string.
std::string SubmenuControl::TitleOf(int index) const {
    const std::vector<std::string>* titles = Shown();
    if (!titles || index < 0 || index >= static_cast<int>(titles->size())) return {};
    return (*titles)[static_cast<size_t>(index)];
}

// Needs the same list that Shown returns, because the position stored in each copy is later looked
// up there by TitleOf.
void SubmenuControl::ButtonCloning(const std::vector<std::string>& buttonName) {
    if (!submenuButton) {
        engine::Log::Warningf("{}: SubmenuControl has no submenuButton to copy", gameObject()->Path());
        return;
    }
    engine::Transform* self = transform();
    for (size_t i = 0; i < buttonName.size(); ++i) {
        const std::string& title = buttonName[i];
        engine::GameObject* copy = engine::Resources::Instantiate(submenuButton->gameObject(),
                                                                  self->Position(), self->Rotation(), self);
        copy->SetName(title + " Button");
        // Only the template's first child is tried as the label, so the order of its children
        // matters.
        if (engine::Transform* label = copy->transform()->GetChild(0))
            if (auto* text = label->gameObject()->GetComponent<engine::TextField>()) text->SetText(title);
        if (auto* button = copy->GetComponent<SubmenuButtonScript>())
            button->miniGameID = static_cast<int>(i);
        else
            engine::Log::Warningf("{}: the submenu button has no SubmenuButtonScript", copy->Path());
        // A title without an entry or picture still gets its button, with the template's own image
        // left in place.
        if (const SubmenuTitle* entry = Find(title); entry && entry->picture)
            if (engine::Transform* picture = copy->transform()->Find("Picture"))
                if (auto* image = picture->gameObject()->GetComponent<engine::Image>())
                    image->sprite = entry->picture;
        // The template is kept hidden in the scene; its copies are the buttons shown.
        copy->SetActive(true);
    }
}

// The anchors are fractions of the width, taken here against the whole screen: anchors at 0.25 and
// 0.75 on a screen 1920 pixels wide give 960. Without a UIRect the result is 0, which also makes
// the buttons' preferred size 0.
float SubmenuControl::getWidth() const {
    auto* rect = GetComponent<engine::UIRect>();
    if (!rect) return 0;
    return (rect->anchorMax.x - rect->anchorMin.x) * static_cast<float>(engine::Screen::Width());
}

// The comparison is exact, including case and spaces, and the first of several equal titles wins.
// The pointer leads into titleScenes, so changing that list may invalidate it.
const SubmenuTitle* SubmenuControl::Find(const std::string& title) const {
    for (const SubmenuTitle& entry : titleScenes)
        if (entry.title == title) return &entry;
    return nullptr;
}

void SubmenuControl::BackToScene() {
    const int index = gameObject()->GetScene()->BuildIndex();
    // Scene 3 goes back to scene 2. Index 0 has no predecessor, and the test covers negative
    // indices too.
    if (index <= 0) {
        engine::Log::Warningf("{}: no scene before this one in the build to go back to",
                              gameObject()->Path());
        return;
    }
    engine::SceneManager::Get().LoadScene(index - 1);
}

void SubmenuControl::Update() {
    if (Lume::BackKeyDown()) BackToScene();
}

void SubmenuControl::Register(engine::Registry& r) {
    r.Enum<SubMenuType>("SubmenuControl.SubMenuType")
        .Value("none", SubMenuType::none)
        .Value("LearntoRead", SubMenuType::LearntoRead)
        .Value("LearntoWrite", SubMenuType::LearntoWrite)
        .Value("Pattern", SubMenuType::Pattern);
    // Both values are static, so they are exposed through lambdas that ignore the instance rather
    // than as member fields.
    r.Component<SubmenuControl>("SubmenuControl")
        .Property<SubMenuType>(
            "menuType", [](const SubmenuControl&) { return menuType; }, nullptr, engine::kRuntime)
        .Property<std::string>(
            "gotoScene", [](const SubmenuControl&) { return gotoScene; }, nullptr, engine::kRuntime)
        .Field("submenuButton", &SubmenuControl::submenuButton)
        .Field("LearntoRead", &SubmenuControl::LearntoRead)
        .Field("LearntoWrite", &SubmenuControl::LearntoWrite)
        .Field("Pattern", &SubmenuControl::Pattern)
        .Field("titleScenes", &SubmenuControl::titleScenes)
        .Op("BackToScene", &SubmenuControl::BackToScene);
}
