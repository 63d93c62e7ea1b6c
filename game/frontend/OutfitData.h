// One outfit of the wardrobe: its name ("Uniform") and the body texture that shows it.
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Texture;
}  // namespace engine

struct OutfitData {
    static void Register(engine::Registry& registry);

    std::string name;
    engine::Ref<engine::Texture> outfits;
};
