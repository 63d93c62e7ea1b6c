/*
 * Keeps the player's settings as integer preferences and pushes them into the audio, narration,
 * screen and UI systems. A control's handler writes one preference, then ApplySaved reads the
 * saved values again and applies them, so the preferences are the one source and the panel holds
 * no copy. Settings are read through Get, which supplies the default until a value is stored. Show
 * goes the other way and copies the preferences into the sliders and the On/Off texts.
 * ConfirmReset empties the preference store but carries the stored settings over.
 */
#include "game/frontend/SettingsPanel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Narration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/PrefKeys.h"

namespace {

using engine::Prefs;

constexpr float kLargeTextScale = 1.25f;

// Each setting with the value it has before the player changes it.
struct Setting {
    std::string_view key;
    int fallback;
};
// The table also decides what survives ConfirmReset: a preference without a row here is deleted
// with the progress. The array size is written out, so a further row needs a larger number to
// compile.
constexpr std::array<Setting, 6> kSettings = {{{PrefKeys::MusicVolume, 100},
                                               {PrefKeys::EffectsVolume, 100},
                                               {PrefKeys::Narration, 1},
                                               {PrefKeys::FullScreen, 0},
                                               {PrefKeys::LargeText, 0},
                                               {PrefKeys::RelaxedPlay, 1}}};

// A setting that was never stored reads as its fallback from the table. A key outside the table is
// read without one.
int Get(std::string_view key) {
    for (const Setting& s : kSettings)
        if (s.key == key) return Prefs::GetInt(key, s.fallback);
    return Prefs::GetInt(key);
}

// Turns a stored percentage into the 0 to 1 the mixer and the sliders take: 45 gives 0.45. The
// clamp comes first, so a stored 130 gives 1.
float Percent(std::string_view key) {
    return std::clamp(Get(key), 0, 100) / 100.0f;
}

void ShowState(const engine::Ref<engine::TextField>& field, std::string_view key) {
    if (field) field->text = Get(key) != 0 ? "On" : "Off";
}

}  // namespace

// Needs no panel, as everything comes from the preferences. Relaxed play has no engine state to
// set; the game asks for it through RelaxedPlay.
void SettingsPanel::ApplySaved() {
    engine::AudioSystem::SetGroupVolume(engine::AudioGroup::Music, Percent(PrefKeys::MusicVolume));
    engine::AudioSystem::SetGroupVolume(engine::AudioGroup::Effects, Percent(PrefKeys::EffectsVolume));
    engine::Narration::SetEnabled(Get(PrefKeys::Narration) != 0);
    engine::Screen::SetFullScreen(Get(PrefKeys::FullScreen) != 0);
    // The scale is also set when large text is off, since 1 is what undoes an earlier 1.25.
    engine::UiSystem::SetTextScale(Get(PrefKeys::LargeText) != 0 ? kLargeTextScale : 1);
}

bool SettingsPanel::RelaxedPlay() {
    return Get(PrefKeys::RelaxedPlay) != 0;
}

// The log says what the player set, for walkthroughs and run dumps.
void SettingsPanel::OnEnable() {
    Show();
    // A panel closed with the question still open must not come back with it showing.
    if (ResetConfirm) ResetConfirm->SetActive(false);
    engine::Log::Info("Settings shown");
}

void SettingsPanel::OnDisable() {
    engine::Log::Info("Settings closed");
}

void SettingsPanel::Show() {
    // Filling a slider must not count as the player moving it, or its change handler would write
    // the preference back.
    if (MusicSlider) MusicSlider->SetValueWithoutNotify(Percent(PrefKeys::MusicVolume));
    if (EffectsSlider) EffectsSlider->SetValueWithoutNotify(Percent(PrefKeys::EffectsVolume));
    ShowState(NarrationState, PrefKeys::Narration);
    ShowState(FullScreenState, PrefKeys::FullScreen);
    ShowState(LargeTextState, PrefKeys::LargeText);
    ShowState(RelaxedPlayState, PrefKeys::RelaxedPlay);
}

// Stores the slider's 0 to 1 as a whole percentage, rounded to the nearest: 0.426 becomes 43,
// where a plain cast would give 42. The slider itself is not touched here.
void SettingsPanel::SetMusicVolume(float value) {
    Prefs::SetInt(PrefKeys::MusicVolume, static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100)));
    ApplySaved();
}

void SettingsPanel::SetEffectsVolume(float value) {
    Prefs::SetInt(PrefKeys::EffectsVolume, static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100)));
    ApplySaved();
}

// Flips the value Get returns, so a setting never stored flips from its default: the first toggle
// of narration stores 0, the first of full screen stores 1.
void SettingsPanel::Toggle(std::string_view key) {
    Prefs::SetInt(key, Get(key) != 0 ? 0 : 1);
    // Read back after the store, so the log names the new state.
    engine::Log::Infof("Setting {}: {}", key, Get(key) != 0 ? "on" : "off");
    ApplySaved();
    Show();
}

void SettingsPanel::ToggleNarration() {
    Toggle(PrefKeys::Narration);
}
void SettingsPanel::ToggleFullScreen() {
    Toggle(PrefKeys::FullScreen);
}
void SettingsPanel::ToggleLargeText() {
    Toggle(PrefKeys::LargeText);
}
void SettingsPanel::ToggleRelaxedPlay() {
    Toggle(PrefKeys::RelaxedPlay);
}

// Only shows the question; nothing is deleted before ConfirmReset.
void SettingsPanel::AskReset() {
    if (ResetConfirm) ResetConfirm->SetActive(true);
}

void SettingsPanel::CancelReset() {
    if (ResetConfirm) ResetConfirm->SetActive(false);
}

void SettingsPanel::ConfirmReset() {
    // Only settings that are really stored are copied, so an untouched one stays unstored and goes
    // on using its fallback. The copy has to be complete before DeleteAll.
    std::map<std::string, int> kept;
    for (const Setting& s : kSettings)
        if (Prefs::HasKey(s.key)) kept[std::string(s.key)] = Prefs::GetInt(s.key);
    Prefs::DeleteAll();
    for (const auto& [key, value] : kept) Prefs::SetInt(key, value);
    engine::Log::Info("Progress reset");
    CancelReset();
    // Comes last, so the handlers find the progress gone and the settings already written back.
    OnReset.Invoke();
}

void SettingsPanel::Register(engine::Registry& r) {
    r.Component<SettingsPanel>("SettingsPanel")
        .Field("MusicSlider", &SettingsPanel::MusicSlider)
        .Field("EffectsSlider", &SettingsPanel::EffectsSlider)
        .Field("NarrationState", &SettingsPanel::NarrationState)
        .Field("FullScreenState", &SettingsPanel::FullScreenState)
        .Field("LargeTextState", &SettingsPanel::LargeTextState)
        .Field("RelaxedPlayState", &SettingsPanel::RelaxedPlayState)
        .Field("ResetConfirm", &SettingsPanel::ResetConfirm)
        .Field("OnReset", &SettingsPanel::OnReset)
        .Op("SetMusicVolume", &SettingsPanel::SetMusicVolume)
        .Op("SetEffectsVolume", &SettingsPanel::SetEffectsVolume)
        .Op("ToggleNarration", &SettingsPanel::ToggleNarration)
        .Op("ToggleFullScreen", &SettingsPanel::ToggleFullScreen)
        .Op("ToggleLargeText", &SettingsPanel::ToggleLargeText)
        .Op("ToggleRelaxedPlay", &SettingsPanel::ToggleRelaxedPlay)
        .Op("AskReset", &SettingsPanel::AskReset)
        .Op("CancelReset", &SettingsPanel::CancelReset)
        .Op("ConfirmReset", &SettingsPanel::ConfirmReset);
}
