// The two characters drawn beside the quiz, the puzzle and the writing game: they wave when the game
// starts and clap on every success, through the bool parameters "Wave" and "Clap" of their animation
// controllers.
#pragma once

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
}

namespace Lume {

/// Sets the bool parameter on both presenters; an unset one is skipped.
void SetPresenters(const engine::Ref<engine::AnimationController>& mom,
                   const engine::Ref<engine::AnimationController>& boy, std::string_view parameter,
                   bool value);

}  // namespace Lume
