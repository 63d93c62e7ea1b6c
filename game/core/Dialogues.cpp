/*
 * Describes the dialogue records to the registry, so that scene data can fill in their fields by
 * name.
 */
#include "game/core/Dialogues.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"
#include "game/core/ActionTrigger.h"
#include "game/core/HumanoidBehavior.h"

void Dialogues::Register(engine::Registry& r) {
    // Dialogues holds a vector of Dialogue, so the single line is described first and the record
    // containing it second. This one call covers both, as Dialogue has no Register of its own.
    r.Record<Dialogue>("Dialogue")
        .Field("sentences", &Dialogue::sentences)
        .Field("Actions", &Dialogue::Actions)
        .Field("TriggerEvents", &Dialogue::TriggerEvents);
    r.Record<Dialogues>("Dialogues")
        .Field("Human", &Dialogues::Human)
        .Field("CharacterImage", &Dialogues::CharacterImage)
        .Field("AtEndDefaultState", &Dialogues::AtEndDefaultState)
        .Field("dialogue", &Dialogues::dialogue)
        .Field("DialogueEndEvent", &Dialogues::DialogueEndEvent)
        .Field("Focus", &Dialogues::Focus)
        .Field("FiledOfview", &Dialogues::FiledOfview)
        .Field("BlendModeStart", &Dialogues::BlendModeStart)
        .Field("BlendModeEnd", &Dialogues::BlendModeEnd);
}
