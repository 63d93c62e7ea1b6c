/*
 * Keeps a trail as a list of timed points, oldest first. Advance drops expired points and then
 * adds one if the object has moved far enough, while DrawnPoints reads the list backwards for
 * drawing.
 */
#include "engine/graphics/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"

namespace engine {

void TrailRenderer::Register(Registry& r) {
    r.Component<TrailRenderer, Renderer>("TrailRenderer")
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("colorGradient", &TrailRenderer::colorGradient)
        .Field("emitting", &TrailRenderer::emitting)
        .Property<int>(
            "positionCount", [](const TrailRenderer& t) { return static_cast<int>(t.Points().size()); },
            nullptr, kRuntime)
        .Op("Clear", &TrailRenderer::Clear)
        .Op("SetEmitting", &TrailRenderer::SetEmitting);
}

std::vector<Vector3> TrailRenderer::DrawnPoints() const {
    std::vector<Vector3> drawn;
    // The live position joins the ribbon to the object between two dropped points.
    if (emitting) drawn.push_back(transform()->Position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) drawn.push_back(it->position);
    return drawn;
}

void TrailRenderer::Advance(double now, float /*deltaTime*/) {
    // A negative time counts as 0, which expires every point and adds none.
    const double lifetime = std::max(0.0f, time);
    // Expiry runs before the emitting test, so a trail that stopped emitting still fades out. With
    // time 5, a point born at 10 goes at 15.
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const Point& p) { return now - p.born >= lifetime; }),
                  points_.end());
    if (!emitting || lifetime <= 0) return;
    const Vector3 here = transform()->Position();
    if (points_.empty() || Distance(points_.back().position, here) >= std::max(0.0f, minVertexDistance))
        points_.push_back({here, now});
}

// A trail switched off starts afresh when it is switched on again.
void TrailRenderer::OnDisable() {
    Renderer::OnDisable();
    points_.clear();
}

}  // namespace engine
