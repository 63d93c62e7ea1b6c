// The base of every learning game's manager: the alphabet, the current letter (one index for the whole
// program, so every game continues where the last one stopped), stepping to the previous and next
// letter with wrap-around from A to Z and a completion list after Z, and the back key.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"

namespace engine {
class Registry;
}

class GameParent : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr int kLetterCount = static_cast<int>(alphabet.size());
    /// The current letter, 0 = A; kept across scene loads.
    static inline int alphabetIndex = 0;

    std::string backtoScene;       ///< loaded by the back key; empty: the back key does nothing here
    engine::EventList OnComplete;  ///< "next" asked for while on the last letter

    /// Loads backtoScene in place of the current scene.
    virtual void BackToScene();
    virtual void OnPrevButtonClick();
    virtual void OnNextButtonClick();
    /// Shows the item of the current letter.
    virtual void InitAlphabets() {}

    /// The current letter.
    static char changeAlphabet() { return alphabet[static_cast<size_t>(alphabetIndex)]; }

    void Update() override;
};
