// A picture on the UI: a sprite tinted by the image's colour, optionally filled only in part (progress
// bars, charge gauges) by a fill amount from 0 to 1 along a fill method.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Registry;

enum class ImageFill {
    None,        ///< the whole picture
    Horizontal,  ///< from the left edge
    Vertical,    ///< from the bottom edge
    Radial       ///< clockwise from the top
};

class Image : public Graphic {
  public:
    static void Register(Registry& registry);

    Ref<Sprite> sprite;
    ImageFill fillMethod = ImageFill::None;

    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    /// Sizes the object's rectangle to the sprite's pixel size; a warning when either is missing.
    void SetNativeSize();

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
