/*
 * Builds flat debug shapes from single line segments, all of which end up in the engine's shared
 * DebugLines list.
 */
#include "game/ai/Gizmos.h"

#include <cmath>

#include "engine/graphics/DebugLines.h"

namespace Lume::Gizmos {

void Line(engine::Vector3 from, engine::Vector3 to, engine::Color color) {
    engine::DebugLines::Get().Add(from, to, color);
}

void Circle(engine::Vector3 centre, float radius, engine::Color color) {
    constexpr int kSegments = 32;
    engine::Vector3 last = centre + engine::Vector3{radius, 0, 0};
    // 32 chords of 11.25 degrees; the last ends at a full turn, which closes the ring.
    for (int i = 1; i <= kSegments; ++i) {
        const float a = 6.2831853f * i / kSegments;
        const engine::Vector3 next = centre + engine::Vector3{std::cos(a) * radius, 0, std::sin(a) * radius};
        Line(last, next, color);
        last = next;
    }
}

}  // namespace Lume::Gizmos
