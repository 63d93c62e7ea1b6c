// The rectangle of a UI object inside its parent's rectangle. Anchors are the fractions of the parent's
// size that the corners hang from; the pivot is the fraction of its own size that it is placed and
// turned by; the anchored position is the pivot's offset from the anchors' reference point; the size
// delta is what the size adds to the anchors' span. Units are canvas units (the canvas scales them to
// screen pixels).
//
// The object's transform holds the position: the anchored position is its local position measured from
// the anchors' reference point, and setting it moves the transform. A rectangle whose anchored position
// was never set is put at its reference point when its object goes live. When the reference point moves
// (the screen or the parent is resized, the anchors or the pivot change) the UI pass moves the transform
// with it; after a re-parent the transform's new local position counts as it is. The rectangle holds
// whether or not the component is enabled.
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Registry;

class UIRect : public Behaviour {
  public:
    static void Register(Registry& registry);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    /// The rectangle in the object's own space: the pivot is the origin.
    Rect LocalRect() const { return LocalRectIn(ParentRect()); }
    /// The same, given the rectangle of the parent in the parent's space.
    Rect LocalRectIn(const Rect& parent) const;
    Vector2 Size() const { return LocalRect().Size(); }
    /// Sets the size delta so that the size under the current anchors is `size`.
    void SetSize(Vector2 size);
    /// The corners relative to the anchors' corners: bottom left and top right.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsets(Vector2 min, Vector2 max);
    /// Covers `area`, given in the parent's space, keeping anchors and pivot.
    void SetRectInParent(const Rect& area) { SetRectInParent(area, ParentRect()); }
    /// The same, given the parent's rectangle.
    void SetRectInParent(const Rect& area, const Rect& parent);

    /// Bottom left, top left, top right, bottom right, in world space (screen pixels inside a canvas).
    std::array<Vector3, 4> WorldCorners() const;

    /// Moves the transform with its reference point, if that has moved since the last call; `parent` is
    /// the parent's rectangle.
    void Sync(const Rect& parent);

    void Awake() override;

    /// The rectangle of any object in its own space: its UIRect's; a root canvas's full screen; for any
    /// other object, its parent's rectangle (a plain object in a canvas covers its parent); empty outside
    /// a canvas.
    static Rect LocalRectOf(const Transform& transform);
    /// The same, given the rectangle of its parent (the layout pass hands each child its parent's).
    static Rect LocalRectOf(const Transform& transform, const Rect& parent);
    /// Whether a screen point falls in the object's rectangle, turned and scaled as its transform is.
    static bool ContainsScreenPoint(const Transform& transform, Vector2 point);
    /// The world position of the rectangle's centre.
    static Vector3 WorldCenterOf(const Transform& transform);

  private:
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parent) const;
    /// The reference point the transform's position is measured from now.
    Vector2 CurrentReference() const;
    void TakeReference(const Rect& parent);
    void SetAnchoredPosition(Vector2 position, const Rect& parent);

    // The reference point the transform was last placed against, and under which parent.
    Vector2 reference_;
    const Transform* referenceParent_ = nullptr;
    bool hasReference_ = false;
};

}  // namespace engine
