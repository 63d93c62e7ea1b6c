/*
 * Keeps a dot's sprite in step with its status, measures from the dot to a point and passes taps
 * on to its DotParent. The parent writes the status; Update reads it each frame, so a change shows
 * without a further call. The parent also uses the distance and angle to lay a line from this dot
 * to the next.
 */
#include "game/minigames/DotBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/minigames/DotParent.h"

float DotBehaviour::getDistanceTo(engine::Vector3 pos) const {
    const engine::Vector3 at = transform()->Position();
    return std::hypot(pos.x - at.x, pos.y - at.y);
}

// The result covers the full circle, from -180 to 180: a point 10 right and 10 up gives 45, one
// straight up gives 90.
float DotBehaviour::getAngle(engine::Vector3 pos) const {
    const engine::Vector3 at = transform()->Position();
    return std::atan2(pos.y - at.y, pos.x - at.x) * engine::kRad2Deg;
}

void DotBehaviour::Start() {
    if (!parent) parent = gameObject()->GetComponentInParent<DotParent>();
}

void DotBehaviour::Update() {
    // Any status but isFree shows `start`, so none looks the same as isFull.
    if (auto* image = GetComponent<engine::Image>()) image->sprite = status != DotStatus::isFree ? start : end;
}

void DotBehaviour::OnClicked(const engine::PointerEvent&) {
    if (!parent) parent = gameObject()->GetComponentInParent<DotParent>();
    if (parent) parent->createLine(this);
}

void DotBehaviour::Register(engine::Registry& r) {
    r.Enum<DotStatus>("DotStatus")
        .Value("none", DotStatus::none)
        .Value("isFree", DotStatus::isFree)
        .Value("isFull", DotStatus::isFull);
    r.Component<DotBehaviour>("DotBehaviour")
        .Field("dot_ID", &DotBehaviour::dot_ID, engine::kRuntime)
        .Field("start", &DotBehaviour::start)
        .Field("end", &DotBehaviour::end)
        .Field("status", &DotBehaviour::status, engine::kRuntime)
        .Field("parent", &DotBehaviour::parent, engine::kRuntime);
}
