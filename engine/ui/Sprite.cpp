/*
 * Registers the sprite asset's fields and refuses a size that is not positive.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Reflect.h"
#include "engine/graphics/Texture.h"

namespace engine {

bool Sprite::Loaded(std::string& error) {
    // A NaN size fails these comparisons too and is refused like a zero one.
    if (size.x > 0 && size.y > 0) return true;
    error = "Sprite.size must be positive in both directions";
    return false;
}

void Sprite::Register(Registry& r) {
    r.Asset<Sprite>("Sprite")
        .Field("size", &Sprite::size)
        .Field("color", &Sprite::color)
        .Field("texture", &Sprite::texture);
}

}  // namespace engine
