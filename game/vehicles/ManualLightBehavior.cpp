/*
 * Drives the intensity of the object's light from a curve: Play enables the light and stamps the
 * start time, and Update turns the time since then into an intensity until the run ends.
 */
#include "game/vehicles/ManualLightBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/graphics/Light.h"

void ManualLightBehavior::Register(engine::Registry& r) {
    r.Component<ManualLightBehavior>("ManualLightBehavior")
        .Field("LightCurve", &ManualLightBehavior::LightCurve)
        .Field("GraphScaleX", &ManualLightBehavior::GraphScaleX)
        .Field("GraphScaleY", &ManualLightBehavior::GraphScaleY)
        .Op("Play", &ManualLightBehavior::Play);
}

void ManualLightBehavior::Play() {
    if (auto* light = gameObject()->GetComponent<engine::Light>()) light->SetEnabled(true);
    started_ = true;
    // Calling Play during a run starts the curve again from 0.
    startTime_ = engine::Time::GameTime();
}

// A scale of 0 is taken as 1, so that a curve set up without one still plays instead of dividing by zero.
void ManualLightBehavior::Update() {
    if (!started_) return;
    const auto t = static_cast<float>(engine::Time::GameTime() - startTime_);
    const float across = GraphScaleX != 0 ? GraphScaleX : 1;
    const float down = GraphScaleY != 0 ? GraphScaleY : 1;
    // With GraphScaleX 2 and GraphScaleY 4, half a second in reads the curve at 0.25, and a value
    // of 2 there gives intensity 0.5.
    if (auto* light = gameObject()->GetComponent<engine::Light>())
        light->SetIntensity(LightCurve.Evaluate(t / across) / down);
    // Tested after the intensity is set, so the last frame samples just past 1 and the light stays
    // enabled at that value.
    if (t > across) started_ = false;
}
