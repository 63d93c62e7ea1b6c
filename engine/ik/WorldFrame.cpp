#include "engine/ik/WorldFrame.h"

#include "engine/core/Transform.h"

namespace engine {

WorldFrame WorldFrame::Child(const Transform& child) const {
    return Child(child.LocalPosition(), child.LocalRotation(), child.LocalScale());
}

WorldFrame WorldFrame::Of(const Transform* transform) {
    // Skeletons are a few dozen bones deep at most; deeper chains are composed in pieces.
    constexpr int kMaxDepth = 32;
    const Transform* chain[kMaxDepth];
    int depth = 0;
    const Transform* top = transform;
    for (; top && depth < kMaxDepth; top = top->Parent()) chain[depth++] = top;
    WorldFrame frame = top ? Of(top) : WorldFrame{};
    while (depth > 0) frame = frame.Child(*chain[--depth]);
    return frame;
}

}  // namespace engine
