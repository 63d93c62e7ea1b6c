// A picture for images, as a data asset in content/assets/ui/: its size in pixels, and a texture drawn
// tinted by its colour, or the plain colour alone when it has no texture.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Registry;
class Texture;

class Sprite : public Asset {
  public:
    static void Register(Registry& registry);

    Vector2 size{100, 100};  ///< pixels
    Color color = Color::White();
    Ref<Texture> texture;

    bool Loaded(std::string& error) override;
};

}  // namespace engine
