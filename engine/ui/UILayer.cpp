#include "engine/ui/UILayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Width and height ratios blend in log space, so that a screen twice as wide and half as high as the
// reference keeps scale 1 at a match of 0.5.
float UILayer::ScaleFactor() const {
    if (scaleMode == UIScaleMode::ConstantPixelSize) return 1;
    const float w = static_cast<float>(Screen::Width()) / std::max(1.0f, referenceResolution.x);
    const float h = static_cast<float>(Screen::Height()) / std::max(1.0f, referenceResolution.y);
    return std::exp2(Lerp(std::log2(w), std::log2(h), matchWidthOrHeight));
}

Rect UILayer::CanvasRect() const {
    const float scale = ScaleFactor();
    const float w = static_cast<float>(Screen::Width()) / scale;
    const float h = static_cast<float>(Screen::Height()) / scale;
    return {-w / 2, -h / 2, w, h};
}

bool UILayer::IsRoot() const {
    const Transform* parent = transform()->Parent();
    return !parent || !parent->gameObject()->GetComponentInParent<UILayer>();
}

// Under a scene object the canvas keeps the screen's pose in world space; such objects are not scaled.
void UILayer::Place() {
    Transform* t = transform();
    if (!IsRoot()) return;
    const float scale = ScaleFactor();
    t->SetPosition({static_cast<float>(Screen::Width()) / 2, static_cast<float>(Screen::Height()) / 2, 0});
    t->SetRotation(Quaternion::Identity());
    t->SetLocalScale({scale, scale, scale});
}

void UILayer::OnEnable() {
    Place();
    UiSystem::Get().AddCanvas(this);
}

void UILayer::OnDisable() {
    UiSystem::Get().RemoveCanvas(this);
}

void UILayer::Register(Registry& r) {
    r.Enum<UIScaleMode>("UIScaleMode")
        .Value("ConstantPixelSize", UIScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", UIScaleMode::ScaleWithScreenSize);
    r.Component<UILayer>("UILayer")
        .Field("sortingOrder", &UILayer::sortingOrder)
        .Field("scaleMode", &UILayer::scaleMode)
        .Field("referenceResolution", &UILayer::referenceResolution)
        .Field("matchWidthOrHeight", &UILayer::matchWidthOrHeight);
}

}  // namespace engine
