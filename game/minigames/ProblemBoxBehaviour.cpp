/*
 * Judges a letter by the text of the tile dropped on the box. Start finds the box's own text and
 * the game; OnDropReceived asks the game's answerCheck about the tile's text, then either copies
 * it into the box and starts the success animation or plays the wrong sound.
 */
#include "game/minigames/ProblemBoxBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/TextField.h"
#include "game/minigames/GameHelpers.h"
#include "game/minigames/SquenceMasterControl.h"

void ProblemBoxBehaviour::Start() {
    childText = Lume::FirstChildText(this);
    engine::Transform* row = transform()->Parent();
    engine::Transform* game = row ? row->Parent() : nullptr;
    // The box must sit two levels below the game's object; otherwise parentScript stays unset and
    // drops are ignored.
    if (game) parentScript = game->gameObject()->GetComponent<SquenceMasterControl>();
}

// The right letter fills the gap but leaves it open: dropping it again rings again.
void ProblemBoxBehaviour::OnDropReceived(const engine::PointerEvent& event) {
    if (!parentScript) return;
    engine::TextField* dropped = event.dragged ? Lume::FirstChildText(event.dragged->transform()) : nullptr;
    // A filled box is wrong even for the right letter, and answerCheck is not asked. A drop
    // without text is wrong too.
    if (!isFilled && dropped && parentScript->answerCheck(dropped->text)) {
        if (childText) childText->SetText(dropped->text);
        parentScript->setCorrectAnimation();
    } else {
        parentScript->playWrongSound();
    }
}

void ProblemBoxBehaviour::Register(engine::Registry& r) {
    r.Component<ProblemBoxBehaviour>("ProblemBoxBehaviour")
        .Field("childText", &ProblemBoxBehaviour::childText, engine::kRuntime)
        .Field("isFilled", &ProblemBoxBehaviour::isFilled, engine::kRuntime)
        .Field("parentScript", &ProblemBoxBehaviour::parentScript, engine::kRuntime)
        .Op("hasFilled", &ProblemBoxBehaviour::hasFilled);
}
