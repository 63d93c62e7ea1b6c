/*
 * Runs an ordered course through one index, current, which is both the number of gates passed and
 * the position of the next gate. Init collects the children, hides them, shows the first and
 * announces the start. Each accepted trigger then moves the star, hides the gate, advances the
 * index and shows the next gate or announces the end. Init has to run first, since until then the
 * list is empty and triggers are ignored.
 */
#include "game/vehicles/CheckPoints.h"

#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/TextField.h"
#include "game/player/CameraManager.h"

// The list is built afresh, so a second Init counts the course once, not twice; a course without
// gates shows 0/0 and does not start.
void CheckPoints::Init() {
    CheckPointPoints.clear();
    for (engine::Transform* child : transform()->Children()) {
        CheckPointPoints.emplace_back(child);
        child->gameObject()->SetActive(false);
    }
    total = static_cast<int>(CheckPointPoints.size());
    ShowCount();
    if (total == 0) return;
    // The first gate is on before OnStart runs, so its listeners find the course ready.
    SetGateActive(0, true);
    OnStart.Invoke();
}

void CheckPoints::Complete() {
    OnEnd.Invoke();
}

// Passes after the last gate (a vehicle lingering in it) are not counted again.
void CheckPoints::OnTriggerEnter(engine::Collider* other) {
    // The last test also covers the time before Init: 0 >= 0 returns, so the index below stays
    // inside the list.
    if (!other || other->gameObject()->Tag() != Tag || current >= total) return;
    engine::Transform* gate = CheckPointPoints[current].Get();
    // The star is placed while current still points at the gate just passed; after the increment
    // it would burst at the next one.
    if (engine::ParticleEffect* star = Star.Get(); star && gate) star->transform()->SetPosition(gate->Position());
    if (Lume::CameraManager* cameras = Lume::CameraManager::Instance()) cameras->Shake();
    SetGateActive(current, false);
    ++current;
    ShowCount();
    // With three gates, the first pass makes current 1, shows "1/3" and switches on the gate at
    // index 1. The third makes it 3, shows "3/3" and runs OnEnd, as there is no index 3 to show.
    if (current == total) OnEnd.Invoke();
    else SetGateActive(current, true);
    if (engine::ParticleEffect* star = Star.Get()) {
        // The effect's object is switched on before Play, as it may be inactive until the first
        // pass.
        star->gameObject()->SetActive(true);
        star->Play();
    }
    if (engine::AudioSource* sound = Sound.Get()) sound->Play();
}

void CheckPoints::ShowCount() {
    if (engine::TextField* text = CheckpointText.Get()) text->text = fmt::format("{}/{}", current, total);
    if (engine::Tween* tween = CheckpointTween.Get()) engine::Tween::Restart(*tween->gameObject(), "Shake");
}

// The index is not checked here: Init calls this only with at least one gate, and OnTriggerEnter
// only while current is below total. A gate whose reference is empty is skipped.
void CheckPoints::SetGateActive(int index, bool active) {
    if (engine::Transform* gate = CheckPointPoints[index].Get()) gate->gameObject()->SetActive(active);
}

void CheckPoints::Register(engine::Registry& r) {
    r.Component<CheckPoints>("CheckPoints")
        .Field("Tag", &CheckPoints::Tag)
        .Field("CheckPointPoints", &CheckPoints::CheckPointPoints, engine::kRuntime)
        .Field("OnStart", &CheckPoints::OnStart)
        .Field("OnEnd", &CheckPoints::OnEnd)
        .Field("Star", &CheckPoints::Star)
        .Field("Sound", &CheckPoints::Sound)
        .Field("CheckpointText", &CheckPoints::CheckpointText)
        .Field("CheckpointTween", &CheckPoints::CheckpointTween)
        .Field("total", &CheckPoints::total, engine::kRuntime)
        .Field("current", &CheckPoints::current, engine::kRuntime)
        .Op("Init", &CheckPoints::Init)
        .Op("Complete", &CheckPoints::Complete);
}
