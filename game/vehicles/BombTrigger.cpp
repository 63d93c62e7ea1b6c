/*
 * Measures the distance to the bomb every frame, keeps the result in canBlast and shows it on the
 * button. Blast reads that stored flag and doesn't measure again, so a press before the first
 * Update counts as out of range.
 */
#include "game/vehicles/BombTrigger.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

void BombTrigger::Register(engine::Registry& r) {
    r.Component<BombTrigger>("BombTrigger")
        .Field("Bomb", &BombTrigger::Bomb)
        .Field("Range", &BombTrigger::Range)
        .Field("canBlast", &BombTrigger::canBlast, engine::kRuntime)
        .Field("CanBlastImage", &BombTrigger::CanBlastImage)
        .Field("CannotBlastImage", &BombTrigger::CannotBlastImage)
        .Field("BlastButton", &BombTrigger::BlastButton)
        .Field("InRangeEvents", &BombTrigger::InRangeEvents)
        .Field("OutRangeEvents", &BombTrigger::OutRangeEvents)
        .Op("Blast", &BombTrigger::Blast);
}

void BombTrigger::Update() {
    if (!Bomb) return;
    // The flag is set before the button is looked at, so Blast also works with no button assigned.
    // A distance is never below 0, so the default Range of 0 never arms it.
    canBlast = engine::Distance(transform()->Position(), Bomb->Position()) < Range;
    engine::Image* button = BlastButton.Get();
    if (!button) return;
    button->sprite = canBlast ? CanBlastImage : CannotBlastImage;
    // The pulse is optional; without a controller only the picture changes.
    if (auto* pulse = button->gameObject()->GetComponent<engine::AnimationController>())
        pulse->SetEnabled(canBlast);
}

void BombTrigger::Blast() {
    if (canBlast)
        InRangeEvents.Invoke();
    else
        OutRangeEvents.Invoke();
}
