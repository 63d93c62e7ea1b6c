/*
 * Turns the learning menu's button numbers into scene loads. Numbers 1 to 3 record a choice in
 * SubmenuControl and then open one common scene, while 4 to 6 each open a scene of their own.
 * Back, by button or by key, goes through BackToScene.
 */
#include "game/minigames/MenuButtonsScript.h"

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "game/minigames/GameParent.h"
#include "game/minigames/MenuNavigation.h"
#include "game/minigames/SubmenuControl.h"

void MenuButtonsScript::Start() {
    engine::Log::Info("Learning menu");
    // The index is static and outlasts the scene, so it has to be reset here on entry.
    GameParent::alphabetIndex = 0;
}

void MenuButtonsScript::OnUpperButtonClick(int i) {
    switch (i) {
        case 1:
            SubmenuControl::Choose(SubmenuControl::SubMenuType::LearntoRead, "Learn to Read");
            break;
        case 2:
            SubmenuControl::Choose(SubmenuControl::SubMenuType::LearntoWrite, "Learn to Write");
            break;
        case 3:
            SubmenuControl::Choose(SubmenuControl::SubMenuType::Pattern, "Patterns");
            break;
        default:
            return;
    }
    // The same scene serves all three lists, so Choose must come before the load. Unknown numbers
    // have returned above and cannot open it with an earlier choice.
    Lume::LoadLearningScene("Submenu Select", *this);
}

void MenuButtonsScript::OnLowerButtonClick(int i) {
    switch (i) {
        case 4:
            Lume::LoadLearningScene("Find the Answer", *this);
            break;
        case 5:
            Lume::LoadLearningScene("Puzzle", *this);
            break;
        case 6:
            Lume::LoadLearningScene("Quiz", *this);
            break;
        default:
            break;
    }
}

void MenuButtonsScript::BackToScene() {
    // Only an empty name quits; a name that cannot be opened leaves the player here with a
    // warning.
    if (backtoScene.empty())
        engine::Application::Quit();
    else
        Lume::LoadLearningScene(backtoScene, *this);
}

void MenuButtonsScript::Update() {
    if (Lume::BackKeyDown()) BackToScene();
}

void MenuButtonsScript::Register(engine::Registry& r) {
    r.Component<MenuButtonsScript>("MenuButtonsScript")
        .Field("backtoScene", &MenuButtonsScript::backtoScene)
        .Op("OnUpperButtonClick", &MenuButtonsScript::OnUpperButtonClick)
        .Op("OnLowerButtonClick", &MenuButtonsScript::OnLowerButtonClick)
        .Op("BackToScene", &MenuButtonsScript::BackToScene);
}
