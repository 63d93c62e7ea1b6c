/*
 * Runs a timed cover and uncover as a routine on this component, using whichever Fading is
 * registered at each step.
 */
#include "game/core/FadeCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/core/Fading.h"

void FadeCall::Fade(float t) {
    if (!Lume::Fading::Instance()) {
        engine::Log::Errorf("{}: FadeCall needs a Fading in the loaded scenes", gameObject()->Path());
        return;
    }
    StartRoutine(CoverAndUncover(t));
}

engine::Routine FadeCall::CoverAndUncover(float t) {
    Lume::Fading::Instance()->DoFadeIn(Speed);
    // The wait starts together with the cover: at Speed 1 and t = 3 the screen is opaque after
    // about one second and stays so for about two.
    co_await engine::WaitSeconds(t);
    // Fading is looked up again because its scene may have gone during the wait.
    if (Lume::Fading* fading = Lume::Fading::Instance()) fading->DoFadeOut(Speed);
}

void FadeCall::Register(engine::Registry& r) {
    r.Component<FadeCall>("FadeCall").Field("Speed", &FadeCall::Speed).Op("Fade", &FadeCall::Fade);
}
