#include "game/player/LerpValue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ik/LookAtIK.h"
#include "engine/math/Scalar.h"

void LerpValue::Lerp(int start, int end) {
    StartFade(IK.Get(), static_cast<float>(start), static_cast<float>(end));
}

void LerpValue::Lerp(engine::IKComponent* IK) {
    StartFade(IK, 0, 1);
}

void LerpValue::Unlerp(engine::IKComponent* IK) {
    StartFade(IK, 1, 0);
}

engine::Routine LerpValue::Learping(float start, float end) {
    return Fade(IK.Get(), start, end);
}

engine::Routine LerpValue::Learping(engine::IKComponent* IK) {
    return Fade(IK, 0, 1);
}

engine::Routine LerpValue::Unlerping(engine::IKComponent* IK) {
    return Fade(IK, 1, 0);
}

// A missing IK is a scene fault: said once per call, and no routine starts.
void LerpValue::StartFade(engine::IKComponent* target, float from, float to) {
    if (!target) {
        engine::Log::Warningf("LerpValue on {}: no IK component to fade", gameObject()->Path());
        return;
    }
    StartRoutine(Fade(target, from, to));
}

// The first weight is written in the frame the fade starts; the last lands exactly on `to`. An IK
// component destroyed during the fade ends it.
engine::Routine LerpValue::Fade(engine::Ref<engine::IKComponent> target, float from, float to) {
    float timer = 0;
    while (timer < Duration) {
        timer += engine::Time::DeltaTime();
        if (!target) co_return;
        target->weight = engine::Lerp(from, to, timer / Duration);
        co_await engine::NextFrame();
    }
}

void LerpValue::Register(engine::Registry& r) {
    r.Component<LerpValue>("LerpValue")
        .Field("IK", &LerpValue::IK)
        .Field("Duration", &LerpValue::Duration)
        .Op("Lerp", static_cast<void (LerpValue::*)(engine::IKComponent*)>(&LerpValue::Lerp))
        .Op("Unlerp", &LerpValue::Unlerp);
}
