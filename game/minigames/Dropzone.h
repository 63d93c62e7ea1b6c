// A slot of the quiz's word: takes a dropped tile of its own letter, and answers any other drop with
// the wrong sound. Its letter shows faintly on it (the text field of its first child), so that a child
// who cannot spell yet matches the tiles to their shapes.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Registry;
}

class QuizManager;

class Dropzone : public engine::Behaviour, public engine::DropHandler {
  public:
    static void Register(engine::Registry& registry);

    std::string partAnswer;  ///< in capitals
    engine::Ref<QuizManager> parent;

    bool compareAnswer(const std::string& a) const { return partAnswer == a; }

    void Start() override;
    void OnDropReceived(const engine::PointerEvent& event) override;
};
