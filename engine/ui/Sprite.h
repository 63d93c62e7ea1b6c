// A picture for images, as a data asset in content/assets/ui/: its size in pixels and, until pictures
// are drawn from files, the plain colour that stands in for it.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Registry;

class Sprite : public Asset {
  public:
    static void Register(Registry& registry);

    Vector2 size{100, 100};  ///< pixels
    Color color = Color::White();

    bool Loaded(std::string& error) override;
};

}  // namespace engine
