/*
 * Builds a burst of small Image objects under its own object when enabled, then moves them by
 * velocity, a sine sway and a spin. OnEnable fills pieces_ and Update animates it; Clear destroys
 * the pieces when the time is up or the component is disabled. Positions count downwards from the
 * top left corner and are flipped when written to the rectangles.
 */
#include "engine/ui/Confetti.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr std::array<Color, 6> kColours = {Color{0.95f, 0.3f, 0.35f, 1}, Color{1, 0.8f, 0.2f, 1},
                                           Color{0.3f, 0.75f, 0.4f, 1},  Color{0.3f, 0.55f, 0.95f, 1},
                                           Color{0.8f, 0.45f, 0.9f, 1},  Color{1, 0.55f, 0.2f, 1}};
constexpr float kSwayPixels = 40;

}  // namespace

// The pieces start above the top edge, spread across it, so they rain in rather than pop up.
void Confetti::OnEnable() {
    Clear();
    elapsed_ = 0;
    const UIRect* area = gameObject()->GetComponent<UIRect>();
    // Without a UIRect the burst spreads over 1280 by 720 pixels.
    const Vector2 size = area ? area->Size() : Vector2{1280, 720};
    // A source of its own, so that a celebration does not change what the game's random draws give.
    Random random(static_cast<uint64_t>(++bursts_));
    for (int i = 0; i < count; ++i) {
        GameObject* piece = GameObject::Create("Piece", gameObject()->GetScene());
        piece->transform()->SetParent(transform(), false);
        auto* rect = piece->AddComponent<UIRect>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->sizeDelta = {random.Range(8.0f, 14.0f), random.Range(12.0f, 20.0f)};
        auto* image = piece->AddComponent<Image>();
        image->color = kColours[static_cast<size_t>(random.Range(0, static_cast<int>(kColours.size())))];
        image->raycastTarget = false;
        // In an area 720 high, y starts between -380 and -20, where negative means above the top
        // edge. Braces evaluate the draws from left to right, so their order is fixed.
        pieces_.push_back({piece,
                           {random.Range(0.0f, size.x), random.Range(-size.y * 0.5f, 0.0f) - 20},
                           {random.Range(-30.0f, 30.0f), fallSpeed * random.Range(0.7f, 1.3f)},
                           random.Range(-360.0f, 360.0f),
                           random.Range(0.0f, 6.3f)});
    }
    // Places the pieces at once, rather than leaving them unpositioned until the next update.
    Update();
}

void Confetti::OnDisable() {
    Clear();
}

void Confetti::Update() {
    if (pieces_.empty()) return;
    const float dt = Time::UnscaledDeltaTime();
    elapsed_ += dt;
    if (elapsed_ >= seconds) {
        // The emptied list makes later updates return early until the next enable.
        Clear();
        return;
    }
    for (Piece& p : pieces_) {
        GameObject* object = p.object.Get();
        if (!object) continue;
        p.position += p.velocity * dt;
        auto* rect = object->GetComponent<UIRect>();
        // The sway is added to the path and not accumulated in it: a piece swings up to 40 pixels
        // to either side, once in about 2.1 seconds.
        const float sway = std::sin(p.sway + elapsed_ * 3) * kSwayPixels;
        rect->SetAnchoredPosition({p.position.x + sway, -p.position.y});
        object->transform()->SetLocalRotation(Quaternion::Euler(0, 0, p.spin * elapsed_));
    }
}

void Confetti::Clear() {
    for (Piece& p : pieces_)
        if (GameObject* object = p.object.Get()) Object::Destroy(object);
    pieces_.clear();
}

void Confetti::Register(Registry& r) {
    r.Component<Confetti>("Confetti")
        .Field("count", &Confetti::count)
        .Field("seconds", &Confetti::seconds)
        .Field("fallSpeed", &Confetti::fallSpeed);
}

}  // namespace engine
