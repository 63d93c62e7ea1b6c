// Says its object's text aloud: when the object is shown (with speakOnEnable) and whenever Speak is
// called, the text field beside it is spoken in the speaker's voice. Panel titles and other texts that
// no task or dialogue speaks carry one, and the build makes their clips.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class Registry;

class SpeakText : public Behaviour {
  public:
    static void Register(Registry& registry);

    std::string speaker = "Narrator";
    bool speakOnEnable = true;

    void Speak();
    /// The text it speaks: the text field beside it, "" without one.
    std::string Text() const;

    void OnEnable() override;
};

}  // namespace engine
