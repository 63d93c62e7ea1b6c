/*
 * Moves one static letter index back and forth and has the derived game show the result through
 * the virtual InitAlphabets. A game with a sequence of its own overrides the two step methods,
 * which leaves the index untouched. Update polls the back key and leaves through BackToScene,
 * itself virtual.
 */
#include "game/minigames/GameParent.h"

#include "engine/core/Reflect.h"
#include "game/minigames/MenuNavigation.h"

void GameParent::BackToScene() {
    if (!backtoScene.empty()) Lume::LoadLearningScene(backtoScene, *this);
}

void GameParent::OnPrevButtonClick() {
    // From A, 0 goes to 25, so the index never turns negative and changeAlphabet stays within the
    // alphabet.
    alphabetIndex = alphabetIndex == 0 ? kLetterCount - 1 : alphabetIndex - 1;
    InitAlphabets();
}

// On Z the letter stays Z, so after completion the last letter is shown again.
void GameParent::OnNextButtonClick() {
    if (alphabetIndex < kLetterCount - 1)
        ++alphabetIndex;
    else
        OnComplete.Invoke();
    InitAlphabets();
}

// A derived class that overrides Update has to call this one, or its back key stops working.
void GameParent::Update() {
    if (Lume::BackKeyDown()) BackToScene();
}

namespace {
int AlphabetIndex(const GameParent&) {
    return GameParent::alphabetIndex;
}
}  // namespace

void GameParent::Register(engine::Registry& r) {
    r.Component<GameParent>("GameParent")
        .Property<int>("alphabetIndex", &AlphabetIndex, nullptr, engine::kRuntime)
        .Field("backtoScene", &GameParent::backtoScene)
        .Field("OnComplete", &GameParent::OnComplete)
        .Op("BackToScene", &GameParent::BackToScene)
        .Op("OnPrevButtonClick", &GameParent::OnPrevButtonClick)
        .Op("OnNextButtonClick", &GameParent::OnNextButtonClick)
        .Op("InitAlphabets", &GameParent::InitAlphabets);
}
