/*
 * Animates the opacity of one UI group, frame by frame, in routines. DoFading runs FullFade, which
 * waits first, blocks touches and reports its end through OnFadeEnd; DoFadeIn and DoFadeOut run
 * SimpleFade, which only changes opacity. All of them write the same Fader alpha, and the opening
 * fade comes from either Start or Init depending on InitFromGameManager.
 */
#include "game/core/Fading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/ui/UIGroup.h"
#include "game/core/ServiceRegistration.h"

namespace Lume {

void Fading::Awake() {
    RegisterInstance(this);
    AddStartup(this);
}

void Fading::Start() {
    // With InitFromGameManager set, Start leaves the opening fade to Init, so it is not started
    // twice.
    if (!InitFromGameManager && FadeOutOnLoad) DoFading(FadingMode::FadeOut, 1, 1);
}

void Fading::Init() {
    if (FadeOutOnLoad) DoFading(FadingMode::FadeOut, 1, 1);
}

void Fading::DoFading(FadingMode Mode, float Speed, float wait) {
    // Running fades are stopped even when the Fader turns out to be missing.
    StopAllRoutines();
    if (HasFader()) StartRoutine(FullFade(Mode, Speed, wait));
}

void Fading::DoFadeIn(float speed) {
    if (HasFader()) StartRoutine(SimpleFade(0, 1, speed));
}

void Fading::DoFadeOut(float speed) {
    if (HasFader()) StartRoutine(SimpleFade(1, 0, speed));
}

engine::Routine Fading::FullFade(FadingMode mode, float speed, float wait) {
    // The mode's value is the target and the start is its opposite: FadeOut (0) begins at alpha 1,
    // FadeIn (1) at alpha 0.
    const float target = static_cast<float>(mode);
    Fader->blocksRaycasts = true;
    Fader->alpha = 1 - target;
    Fader->gameObject()->SetActive(true);
    co_await engine::WaitSeconds(wait);
    // The Fader can be destroyed while the routine is suspended, so it is tested again each frame;
    // in that case the routine ends without running OnFadeEnd.
    while (Fader) {
        if (engine::Approximately(Fader->alpha, target)) {
            // Snaps to the exact target once close enough, then releases touches before the list
            // runs.
            Fader->alpha = target;
            Fader->blocksRaycasts = false;
            OnFadeEnd.Invoke();
            co_return;
        }
        // MoveTowards stops at the target and cannot overshoot. At speed 1 a 0.02 s frame changes
        // alpha by 0.02, so a full fade takes about 50 such frames.
        Fader->alpha = engine::MoveTowards(Fader->alpha, target, engine::Time::DeltaTime() * speed);
        co_await engine::NextFrame();
    }
}

engine::Routine Fading::SimpleFade(float from, float to, float speed) {
    Fader->alpha = from;
    Fader->gameObject()->SetActive(true);
    while (Fader && !engine::Approximately(Fader->alpha, to)) {
        co_await engine::NextFrame();
        // The loop condition was tested before the frame wait, so the Fader needs a second check
        // here.
        if (Fader) Fader->alpha = engine::MoveTowards(Fader->alpha, to, engine::Time::DeltaTime() * speed);
    }
}

bool Fading::HasFader() const {
    if (!Fader) engine::Log::Errorf("{}: Fading needs a Fader (UIGroup)", gameObject()->Path());
    return static_cast<bool>(Fader);
}

void Fading::Register(engine::Registry& r) {
    r.Enum<FadingMode>("Lume.FadingMode")
        .Value("FadeOut", FadingMode::FadeOut)
        .Value("FadeIn", FadingMode::FadeIn);
    r.Component<Fading>("Lume.Fading")
        .Field("InitFromGameManager", &Fading::InitFromGameManager)
        .Field("Fader", &Fading::Fader)
        .Field("FadeOutOnLoad", &Fading::FadeOutOnLoad)
        .Field("OnFadeEnd", &Fading::OnFadeEnd)
        .Op("Init", &Fading::Init)
        .Op("DoFadingDo", &Fading::DoFadingDo)
        .Op("DoFadeIn", &Fading::DoFadeIn)
        .Op("DoFadeOut", &Fading::DoFadeOut);
}

}  // namespace Lume
