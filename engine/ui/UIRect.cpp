/*
 * Works out UI rectangles from anchors, pivot and size delta, and keeps the transform's local
 * position tied to them. A rectangle is found by climbing to the parents for their areas, unless
 * the caller already has the parent's and passes it in. Position is not stored as such: it is the
 * local position minus a remembered reference point, so the setters record that point before they
 * move the transform. Sync later compares it with the current one and shifts the transform by the
 * difference.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILayer.h"

namespace engine {

namespace {

bool IsRootCanvas(const GameObject& object) {
    const auto* canvas = object.GetComponent<UILayer>();
    return canvas && canvas->IsRoot();
}

}  // namespace

// A root canvas without a rectangle of its own needs nothing from above it.
Rect UIRect::LocalRectOf(const Transform& t) {
    const GameObject* object = t.gameObject();
    const Transform* parent = t.Parent();
    if (!object->GetComponent<UIRect>() && (IsRootCanvas(*object) || !parent)) return LocalRectOf(t, {});
    return LocalRectOf(t, parent ? LocalRectOf(*parent) : Rect{});
}

Rect UIRect::LocalRectOf(const Transform& t, const Rect& parent) {
    const GameObject* object = t.gameObject();
    if (const auto* rect = object->GetComponent<UIRect>()) return rect->LocalRectIn(parent);
    if (IsRootCanvas(*object)) return object->GetComponent<UILayer>()->CanvasRect();
    if (!t.Parent()) return {};
    // The parent's area is re-expressed from this object's origin: with a parent area starting at
    // x -50 and a local x of 10, it starts at -60 here, with the size unchanged.
    Rect area = parent;
    const Vector3 local = t.LocalPosition();
    area.x -= local.x;
    area.y -= local.y;
    return area;
}

bool UIRect::ContainsScreenPoint(const Transform& t, Vector2 point) {
    // The point borrows the object's own world z, because a screen point has no depth to convert
    // with.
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

Vector2 UIRect::AnchorReference(const Rect& parent) const {
    // The pivot picks a point between the anchors. With anchors 0 to 1, pivot 0.25 and a parent
    // from x -100 with width 200, the reference is -100 + 200 * 0.25 = -50.
    const Vector2 anchor = anchorMin + Scale(anchorMax - anchorMin, pivot);
    return Vector2{parent.x, parent.y} + Scale(parent.Size(), anchor);
}

Rect UIRect::LocalRectIn(const Rect& parent) const {
    // Stretched anchors make the size follow the parent: a width of 200, anchors 0 to 1 and a
    // delta of -20 give 180.
    const Vector2 size = Scale(parent.Size(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 UIRect::CurrentReference() const {
    // After a re-parent the stored point belongs to the old parent, so it is computed afresh, as
    // Sync will do when it next runs.
    const bool kept = hasReference_ && transform()->Parent() == referenceParent_;
    return kept ? reference_ : AnchorReference(ParentRect());
}

void UIRect::TakeReference(const Rect& parent) {
    reference_ = AnchorReference(parent);
    referenceParent_ = transform()->Parent();
    hasReference_ = true;
}

// A component not on an object (the type reference reads defaults from one) has no position.
Vector2 UIRect::AnchoredPosition() const {
    if (!transform()) return {};
    return transform()->LocalPosition().ToVector2() - CurrentReference();
}

void UIRect::SetAnchoredPosition(Vector2 position) {
    if (transform()) SetAnchoredPosition(position, ParentRect());
}

void UIRect::SetAnchoredPosition(Vector2 position, const Rect& parent) {
    Transform* t = transform();
    // Must come before reference_ is read below, or the position would be measured from a stale
    // point.
    TakeReference(parent);
    const Vector2 local = reference_ + position;
    t->SetLocalPosition({local.x, local.y, t->LocalPosition().z});
}

void UIRect::Awake() {
    // A position set before this call has already taken a reference and is left alone.
    if (!hasReference_) SetAnchoredPosition({});
}

void UIRect::Sync(const Rect& parent) {
    Transform* t = transform();
    if (!hasReference_ || t->Parent() != referenceParent_) {
        TakeReference(parent);
        return;
    }
    // If a centred parent widens from 200 to 300, a rectangle anchored at its right edge sees its
    // reference go from 100 to 150 and moves by 50.
    const Vector2 moved = AnchorReference(parent) - reference_;
    if (moved == Vector2::Zero()) return;
    t->SetLocalPosition(t->LocalPosition() + Vector3(moved));
    // Advancing the reference by the same amount leaves the anchored position unchanged.
    reference_ += moved;
}

void UIRect::SetSize(Vector2 size) {
    // Inverse of the size in LocalRectIn; the transform stays put, so the rectangle grows or
    // shrinks around its pivot.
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
    // Uses the size delta just set: offsets -40 and 60 with pivot 0.5 give -40 + 50 = 10.
    SetAnchoredPosition(min + Scale(sizeDelta, pivot));
}

void UIRect::SetRectInParent(const Rect& area, const Rect& parent) {
    sizeDelta = area.Size() - Scale(parent.Size(), anchorMax - anchorMin);
    const Vector2 pivotPoint = Vector2{area.x, area.y} + Scale(area.Size(), pivot);
    // The same parent rectangle is subtracted here and added back in the setter, so the pivot
    // lands exactly on pivotPoint.
    SetAnchoredPosition(pivotPoint - AnchorReference(parent), parent);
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
