/*
 * Looks up the text field on its own object each time it speaks, so a changed text is picked up,
 * and passes it to the narration with the speaker. Enabling the component takes the same path when
 * speakOnEnable is set.
 */
#include "engine/ui/SpeakText.h"

#include "engine/audio/Narration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/TextField.h"

namespace engine {

std::string SpeakText::Text() const {
    const auto* field = gameObject()->GetComponent<TextField>();
    return field ? field->text : std::string();
}

void SpeakText::Speak() {
    Narration::Say(speaker, Text());
}

void SpeakText::OnEnable() {
    if (speakOnEnable) Speak();
}

void SpeakText::Register(Registry& r) {
    r.Component<SpeakText>("SpeakText")
        .Field("speaker", &SpeakText::speaker)
        .Field("speakOnEnable", &SpeakText::speakOnEnable)
        .Op("Speak", &SpeakText::Speak);
}

}  // namespace engine
