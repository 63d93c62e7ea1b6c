/*
 * Turns a pointer drag into a movement of the content rectangle. OnDragMove converts the drag to
 * the view's space, ScrollBy measures the content's corners there, and Limit trims the move on
 * each axis. The move that is left goes through world space into the space of the content's
 * parent, where the anchored position is changed.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// How far the content may move along one axis: from its edges [lo, hi] and the view's [viewLo, viewHi].
float Limit(float move, float lo, float hi, float viewLo, float viewHi, bool startAtHigh) {
    // Content that fits ignores the requested move and gets the one that pins its low edge, or its
    // high edge for startAtHigh, to the view's.
    if (hi - lo <= viewHi - viewLo) return startAtHigh ? viewHi - hi : viewLo - lo;
    // Content 0..300 in a view 0..100 may move by -200..0, so a request of 30 becomes 0. The
    // return above keeps the bounds in the order clamp needs.
    return std::clamp(move, viewHi - hi, viewLo - lo);
}

}  // namespace

void ScrollView::ScrollBy(Vector2 distance) {
    UIRect* rect = content.Get();
    if (!rect) return;
    const Transform* view = transform();
    const Rect viewArea = UIRect::LocalRectOf(*view);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& corner : rect->WorldCorners()) {
        const Vector2 p = view->InverseTransformPoint(corner).ToVector2();
        lo = Min(lo, p);
        hi = Max(hi, p);
    }
    // A direction that is switched off gets no move at all, not even the one that pins small
    // content.
    const Vector2 move{
        horizontal ? Limit(distance.x, lo.x, hi.x, viewArea.XMin(), viewArea.XMax(), false) : 0,
        vertical ? Limit(distance.y, lo.y, hi.y, viewArea.YMin(), viewArea.YMax(), true) : 0};
    const Transform* parent = rect->transform()->Parent();
    const Vector3 world = view->TransformVector(Vector3(move));
    const Vector3 inParent = parent ? parent->InverseTransformVector(world) : world;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + inParent.ToVector2());
}

void ScrollView::OnDragMove(const PointerEvent& event) {
    ScrollBy(transform()->InverseTransformVector(Vector3(event.delta)).ToVector2());
}

void ScrollView::Register(Registry& r) {
    r.Component<ScrollView>("ScrollView")
        .Field("content", &ScrollView::content)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical);
}

}  // namespace engine
