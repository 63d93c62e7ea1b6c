#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILayer.h"

namespace engine {

Rect UIRect::LocalRectOf(const Transform& t) {
    const GameObject* object = t.gameObject();
    if (const auto* rect = object->GetComponent<UIRect>()) return rect->LocalRect();
    const Transform* parent = t.Parent();
    if (const auto* canvas = object->GetComponent<UILayer>(); canvas && canvas->IsRoot()) return canvas->CanvasRect();
    if (!parent) return {};
    Rect area = LocalRectOf(*parent);
    const Vector3 local = t.LocalPosition();
    area.x -= local.x;
    area.y -= local.y;
    return area;
}

bool UIRect::ContainsScreenPoint(const Transform& t, Vector2 point) {
    const Vector3 local = t.InverseTransformPoint({point.x, point.y, t.Position().z});
    return LocalRectOf(t).Contains(local.ToVector2());
}

Vector3 UIRect::WorldCenterOf(const Transform& t) {
    return t.TransformPoint(Vector3(LocalRectOf(t).Center()));
}

Rect UIRect::ParentRect() const {
    const Transform* parent = transform()->Parent();
    return parent ? LocalRectOf(*parent) : Rect{};
}

Vector2 UIRect::AnchorReference() const {
    const Rect parent = ParentRect();
    const Vector2 anchor = anchorMin + Scale(anchorMax - anchorMin, pivot);
    return Vector2{parent.x, parent.y} + Scale(parent.Size(), anchor);
}

Rect UIRect::LocalRect() const {
    const Vector2 size = Scale(ParentRect().Size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 UIRect::CurrentReference() const {
    const bool kept = hasReference_ && transform()->Parent() == referenceParent_;
    return kept ? reference_ : AnchorReference();
}

void UIRect::TakeReference() {
    reference_ = AnchorReference();
    referenceParent_ = transform()->Parent();
    hasReference_ = true;
}

// A component not on an object (the type reference reads defaults from one) has no position.
Vector2 UIRect::AnchoredPosition() const {
    if (!transform()) return {};
    return transform()->LocalPosition().ToVector2() - CurrentReference();
}

void UIRect::SetAnchoredPosition(Vector2 position) {
    Transform* t = transform();
    if (!t) return;
    TakeReference();
    const Vector2 local = reference_ + position;
    t->SetLocalPosition({local.x, local.y, t->LocalPosition().z});
}

void UIRect::Awake() {
    if (!hasReference_) SetAnchoredPosition({});
}

void UIRect::Sync() {
    Transform* t = transform();
    if (!hasReference_ || t->Parent() != referenceParent_) {
        TakeReference();
        return;
    }
    const Vector2 moved = AnchorReference() - reference_;
    if (moved == Vector2::Zero()) return;
    t->SetLocalPosition(t->LocalPosition() + Vector3(moved));
    reference_ += moved;
}

void UIRect::SetSize(Vector2 size) {
    sizeDelta = size - Scale(ParentRect().Size(), anchorMax - anchorMin);
}

Vector2 UIRect::OffsetMin() const {
    return AnchoredPosition() - Scale(sizeDelta, pivot);
}

Vector2 UIRect::OffsetMax() const {
    return AnchoredPosition() + Scale(sizeDelta, Vector2::One() - pivot);
}

void UIRect::SetOffsets(Vector2 min, Vector2 max) {
    sizeDelta = max - min;
    SetAnchoredPosition(min + Scale(sizeDelta, pivot));
}

void UIRect::SetRectInParent(const Rect& area) {
    sizeDelta = area.Size() - Scale(ParentRect().Size(), anchorMax - anchorMin);
    const Vector2 pivotPoint = Vector2{area.x, area.y} + Scale(area.Size(), pivot);
    SetAnchoredPosition(pivotPoint - AnchorReference());
}

std::array<Vector3, 4> UIRect::WorldCorners() const {
    const Rect r = LocalRect();
    const Transform* t = transform();
    return {t->TransformPoint({r.XMin(), r.YMin(), 0}), t->TransformPoint({r.XMin(), r.YMax(), 0}),
            t->TransformPoint({r.XMax(), r.YMax(), 0}), t->TransformPoint({r.XMax(), r.YMin(), 0})};
}

void UIRect::Register(Registry& r) {
    r.Component<UIRect>("UIRect")
        .Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Property<Vector2>(
            "anchoredPosition", [](const UIRect& u) { return u.AnchoredPosition(); },
            [](UIRect& u, Vector2 p) { u.SetAnchoredPosition(p); })
        .Field("sizeDelta", &UIRect::sizeDelta);
}

}  // namespace engine
