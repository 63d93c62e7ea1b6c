// Shows one of several sets of clothing objects (a character's outfits made of separate pieces).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class ClothesManager : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    struct Outfit {
        static void Register(engine::Registry& registry);
        std::vector<engine::Ref<engine::GameObject>> Clothes;
    };

    std::vector<Outfit> Outfits;

    /// Hides every piece, then shows the pieces of the outfit; an index with no outfit warns and shows
    /// the first.
    void ChangeClothes(int outfitindex);
};
