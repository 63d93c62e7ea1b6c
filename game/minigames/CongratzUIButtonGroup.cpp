/*
 * Shows or hides an overlay through three settings of its UIGroup and leaves the object itself
 * active. Start hides it, so a request to show it that comes before Start is undone.
 */
#include "game/minigames/CongratzUIButtonGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIGroup.h"

void CongratzUIButtonGroup::Start() {
    canvas = GetComponent<engine::UIGroup>();
    if (!canvas) engine::Log::Warningf("{}: CongratzUIButtonGroup needs a UIGroup", gameObject()->Path());
    OnActivatingUI(false);
}

void CongratzUIButtonGroup::OnActivatingUI(bool a) {
    if (!canvas) canvas = GetComponent<engine::UIGroup>();
    if (!canvas) return;
    // The three change together: with alpha alone at 0, the unseen overlay could still catch taps
    // meant for the game beneath it.
    canvas->alpha = a ? 1.0f : 0.0f;
    canvas->interactable = a;
    canvas->blocksRaycasts = a;
}

void CongratzUIButtonGroup::Register(engine::Registry& r) {
    r.Component<CongratzUIButtonGroup>("CongratzUIButtonGroup")
        .Field("backButton", &CongratzUIButtonGroup::backButton)
        .Field("canvas", &CongratzUIButtonGroup::canvas, engine::kRuntime)
        .Op("OnActivatingUI", &CongratzUIButtonGroup::OnActivatingUI)
        .Op("OnBackButtonClicked", &CongratzUIButtonGroup::OnBackButtonClicked);
}
