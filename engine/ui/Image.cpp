/*
 * Keeps an image's fill amount within 0 to 1 and can size its rectangle to the sprite. The
 * reflected fillAmount property goes through the setter, so 1.4 from data is stored as 1, just as
 * from code.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/math/Scalar.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

void Image::SetNativeSize() {
    UIRect* rect = GetComponent<UIRect>();
    // Both are needed; when both are missing, the warning names only the sprite, and the rectangle
    // stays as it was.
    if (!sprite || !rect) {
        Log::Warningf("{}: Image.SetNativeSize needs {}", gameObject()->Path(),
                      sprite ? "a UIRect" : "a sprite");
        return;
    }
    rect->SetSize(sprite->size);
}

void Image::Register(Registry& r) {
    r.Enum<ImageFill>("ImageFill")
        .Value("None", ImageFill::None)
        .Value("Horizontal", ImageFill::Horizontal)
        .Value("Vertical", ImageFill::Vertical)
        .Value("Radial", ImageFill::Radial);
    r.Component<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Property<float>(
            "fillAmount", [](const Image& i) { return i.FillAmount(); },
            [](Image& i, float amount) { i.SetFillAmount(amount); })
        .Op("SetNativeSize", &Image::SetNativeSize)
        .Op("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace engine
