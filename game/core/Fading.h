// The full-screen fader of scene openings and cut-scene transitions: a UI group covering the screen
// whose opacity is faded in or out, blocking touches while a full fade runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Registry;
class UIGroup;
}  // namespace engine

namespace Lume {

/// The target opacity of a fade is the mode's value: FadeOut clears the cover, FadeIn makes it opaque.
enum class FadingMode { FadeOut = 0, FadeIn = 1 };

class Fading : public engine::Behaviour, public SceneSingleton<Fading> {
  public:
    static void Register(engine::Registry& registry);

    bool InitFromGameManager = true;
    engine::Ref<engine::UIGroup> Fader;
    bool FadeOutOnLoad = false;
    engine::EventList OnFadeEnd;

    void Awake() override;
    void Start() override;

    /// Starts covered and clears after a second, when FadeOutOnLoad is set.
    void Init();
    /// Abandons every fade under way, then waits `wait` seconds of game time and fades toward the
    /// mode's opacity at `Speed` per second, running OnFadeEnd at the end.
    void DoFading(FadingMode Mode, float Speed, float wait);
    void DoFadingDo() { DoFading(FadingMode::FadeOut, 1, 1); }
    /// Covers the screen from clear at `speed` per second; does not stop other fades.
    void DoFadeIn(float speed);
    /// Uncovers the screen from opaque at `speed` per second; does not stop other fades.
    void DoFadeOut(float speed);

  private:
    engine::Routine FullFade(FadingMode mode, float speed, float wait);
    engine::Routine SimpleFade(float from, float to, float speed);
    bool HasFader() const;
};

}  // namespace Lume
