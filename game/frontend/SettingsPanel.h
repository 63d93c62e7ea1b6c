// The settings panel of the main menu and the pause panel: music and effects volume, narration on or
// off, full screen, large text, relaxed play (timers count but no level fails by one), and resetting the
// progress behind a confirmation. Every value is a preference key, kept across runs and applied to the
// engine whenever a menu or a level starts (ApplySaved).
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
class Slider;
class TextField;
}  // namespace engine

class SettingsPanel : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> EffectsSlider;
    engine::Ref<engine::TextField> NarrationState;  ///< "On" or "Off", and the same for the others
    engine::Ref<engine::TextField> FullScreenState;
    engine::Ref<engine::TextField> LargeTextState;
    engine::Ref<engine::TextField> RelaxedPlayState;
    engine::Ref<engine::GameObject> ResetConfirm;
    /// Run after a reset (the placing scene goes back to a fresh main menu).
    engine::EventList OnReset;

    /// Sets the mixer groups, narration, full screen and text size from the preferences.
    static void ApplySaved();
    /// Relaxed play is on (the default): no timer fails a level.
    static bool RelaxedPlay();

    void SetMusicVolume(float value);
    void SetEffectsVolume(float value);
    void ToggleNarration();
    void ToggleFullScreen();
    void ToggleLargeText();
    void ToggleRelaxedPlay();
    void AskReset();
    void CancelReset();
    /// Deletes every preference but the settings: levels, cash and first-start flags begin again.
    void ConfirmReset();

    void OnEnable() override;
    void OnDisable() override;

  private:
    /// The controls show the preferences.
    void Show();
    void Toggle(std::string_view key);
};
