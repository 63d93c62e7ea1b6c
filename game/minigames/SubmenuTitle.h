// One game a submenu title opens: the title as the submenu's lists write it, the scene it loads and the
// picture on its button, so that a child who cannot read yet finds the game by its picture.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Sprite;
}  // namespace engine

struct SubmenuTitle {
    static void Register(engine::Registry& registry);

    std::string title;
    std::string scene;
    engine::Ref<engine::Sprite> picture;
};
