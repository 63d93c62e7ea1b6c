/*
 * Plays a sound under a volume curve and loads the next scene once the sound's length has passed
 * or on a tap. Start schedules loadLevel, and Update cancels that call if a tap comes first.
 * Without a sound the length is 0, so the scene change is scheduled with no delay.
 */
#include "game/frontend/SplashScreenBehaviour.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/minigames/PuzzleGame.h"
#include "game/minigames/Sing.h"

namespace {

// True in the frame where the button or a finger is lifted, not while it is held.
bool TapReleased() {
    if (engine::Input::GetMouseButtonUp(0)) return true;
    for (int i = 0; i < engine::Input::TouchCount(); ++i)
        if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Ended) return true;
    return false;
}

}  // namespace

void SplashScreenBehaviour::Start() {
    source = GetComponent<engine::AudioSource>();
    if (source && splashSound) {
        source->clip = splashSound;
        source->Play();
    } else {
        engine::Log::Warningf("{}: the splash needs an AudioSource and a splashSound", gameObject()->Path());
    }
    Sing::gm()->ResetTime();
    Invoke("loadLevel", SoundLength());
}

void SplashScreenBehaviour::Update() {
    if (TapReleased()) {
        // Otherwise the scheduled call would still be pending after the tap has asked for the
        // scene.
        CancelInvoke("loadLevel");
        loadLevel();
    }
    const float length = SoundLength();
    // The length check keeps the division from zero. At 1.5 seconds of a 6 second sound the curve
    // is read at 0.25.
    if (source && length > 0) source->volume = soundCurve.Evaluate(source->PlaybackTime() / length);
}

void SplashScreenBehaviour::loadLevel() {
    engine::SceneManager::Get().LoadScene(goToScene);
}

float SplashScreenBehaviour::SoundLength() const {
    return splashSound ? splashSound->Length() : 0;
}

void SplashScreenBehaviour::Register(engine::Registry& r) {
    r.Component<SplashScreenBehaviour>("SplashScreenBehaviour")
        .Field("splashSound", &SplashScreenBehaviour::splashSound)
        .Field("goToScene", &SplashScreenBehaviour::goToScene)
        .Field("soundCurve", &SplashScreenBehaviour::soundCurve)
        .Field("source", &SplashScreenBehaviour::source, engine::kRuntime)
        .Op("loadLevel", &SplashScreenBehaviour::loadLevel);
}
