/*
 * Sets one named bool on the animation controllers of both characters, so that a single call keeps
 * them in step.
 */
#include "game/minigames/Presenters.h"

#include <string>

#include "engine/anim/AnimationController.h"

namespace Lume {

void SetPresenters(const engine::Ref<engine::AnimationController>& mom,
                   const engine::Ref<engine::AnimationController>& boy, std::string_view parameter,
                   bool value) {
    const std::string name(parameter);
    if (mom) mom->SetBool(name, value);
    if (boy) boy->SetBool(name, value);
}

}  // namespace Lume
