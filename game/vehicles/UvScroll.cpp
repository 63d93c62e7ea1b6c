/*
 * The offset is worked out afresh from the time since Start instead of being added up per frame,
 * so the frame rate does not affect the speed.
 */
#include "game/vehicles/UvScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"

void UvScroll::Register(engine::Registry& r) {
    r.Component<UvScroll>("UvScroll")
        .Field("scrollSpeed_u", &UvScroll::scrollSpeed_u)
        .Field("scrollSpeed_v", &UvScroll::scrollSpeed_v);
}

void UvScroll::Start() {
    started_ = engine::Time::GameTime();
}

void UvScroll::Update() {
    auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    // Subtracting in double before narrowing keeps precision when the game time is large.
    const auto t = static_cast<float>(engine::Time::GameTime() - started_);
    renderer->MaterialInstance()->mainTextureOffset = {-t * scrollSpeed_u, -t * scrollSpeed_v};
}
