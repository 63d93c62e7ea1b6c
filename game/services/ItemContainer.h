// What the cross-promotion list receives for one item: the icon, the title, and what a press does.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

struct ItemContainer {
    engine::Ref<engine::Sprite> sprite;
    std::string appName;
    std::function<void()> btnAction;
};
