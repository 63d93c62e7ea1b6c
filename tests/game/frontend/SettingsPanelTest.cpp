// The settings panel: every value is a preference, applied to the mixer groups, the narration, the
// screen and the text size at once and again at the next start; resetting the progress asks first and
// keeps the settings.
#include "game/frontend/SettingsPanel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Narration.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiSystem.h"
#include "game/frontend/PrefKeys.h"
#include "tests/TestSupport.h"

namespace {

using engine::AudioGroup;
using engine::AudioSystem;
using engine::Prefs;

// The panel gets its sliders, texts and dialog by reference, so the child names have to match the
// paths above them. The text fields start without text, which means any "On" or "Off" a test reads
// was put there by the panel. The Confirm dialog starts inactive and stays so until a reset is
// asked for.
const char* kPanel = R"(scene: Settings
objects:
  - name: Settings
    id: settings
    components:
      - type: SettingsPanel
        MusicSlider: {ref: settings/Music, component: Slider}
        EffectsSlider: {ref: settings/Effects, component: Slider}
        NarrationState: {ref: settings/Narration, component: TextField}
        FullScreenState: {ref: settings/FullScreen, component: TextField}
        LargeTextState: {ref: settings/LargeText, component: TextField}
        RelaxedPlayState: {ref: settings/Relaxed, component: TextField}
        ResetConfirm: {ref: settings/Confirm}
    children:
      - {name: Music, components: [{type: Slider}]}
      - {name: Effects, components: [{type: Slider}]}
      - {name: Narration, components: [{type: TextField}]}
      - {name: FullScreen, components: [{type: TextField}]}
      - {name: LargeText, components: [{type: TextField}]}
      - {name: Relaxed, components: [{type: TextField}]}
      - {name: Confirm, active: false}
)";

std::string Shown(const char* path) {
    return engine::GameObject::Find(path)->GetComponent<engine::TextField>()->text;
}

TEST(SettingsPanelTest, AFirstStartHasSoundNarrationAndRelaxedPlayOn) {
    // A new world has no saved settings yet, so the values below are the defaults.
    test::TestWorld world;
    world.LoadSceneText(kPanel);
    SettingsPanel::ApplySaved();
    EXPECT_EQ(AudioSystem::GroupVolume(AudioGroup::Music), 1);
    EXPECT_EQ(AudioSystem::GroupVolume(AudioGroup::Effects), 1);
    EXPECT_TRUE(engine::Narration::Enabled());
    EXPECT_FALSE(engine::Screen::FullScreen());
    EXPECT_EQ(engine::UiSystem::TextScale(), 1);
    EXPECT_TRUE(SettingsPanel::RelaxedPlay());
    EXPECT_EQ(Shown("Settings/Narration"), "On");
    EXPECT_EQ(Shown("Settings/Relaxed"), "On");
    EXPECT_EQ(Shown("Settings/FullScreen"), "Off");
    // The slider has no value in the scene text; the panel sets it from the music volume.
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Settings/Music")->GetComponent<engine::Slider>()->Value(), 1);
}

TEST(SettingsPanelTest, ChangesApplyAtOnceAndAreKeptForTheNextRun) {
    // The folder is made outside the block because it has to outlast the first world.
    const std::string data = test::MakeTempDir("settings");
    {
        test::TestWorld world;
        world.LoadSceneText(kPanel);
        auto* panel = engine::FindObjectOfType<SettingsPanel>();
        panel->SetMusicVolume(0.3f);
        panel->SetEffectsVolume(0.55f);
        panel->ToggleNarration();
        panel->ToggleFullScreen();
        panel->ToggleLargeText();
        panel->ToggleRelaxedPlay();
        EXPECT_FLOAT_EQ(AudioSystem::GroupVolume(AudioGroup::Music), 0.3f);
        EXPECT_FLOAT_EQ(AudioSystem::GroupVolume(AudioGroup::Effects), 0.55f);
        EXPECT_EQ(AudioSystem::GroupVolume(AudioGroup::Voice), 1) << "narration has its own switch";
        EXPECT_FALSE(engine::Narration::Enabled());
        EXPECT_TRUE(engine::Screen::FullScreen());
        // The exact factor is left open; large text only has to be larger than the normal scale of
        // 1.
        EXPECT_GT(engine::UiSystem::TextScale(), 1);
        EXPECT_FALSE(SettingsPanel::RelaxedPlay());
        EXPECT_EQ(Shown("Settings/Narration"), "Off");
        EXPECT_EQ(Shown("Settings/LargeText"), "On");
        // The copy is made while the first world is still alive, since Prefs::Get() belongs to the
        // current world. The test asks for no save beforehand, so the changes must have reached
        // the file by now.
        std::filesystem::copy_file(Prefs::Get().FilePath(), data + "/prefs");
    }
    engine::WorldOptions options;
    // The second world finds its preferences in this folder under the name the copy was given,
    // "prefs".
    options.dataDir = data;
    engine::World next(options);  // the next run
    // No scene is loaded in this world, so the saved settings have to take effect without a panel.
    SettingsPanel::ApplySaved();
    EXPECT_FLOAT_EQ(AudioSystem::GroupVolume(AudioGroup::Music), 0.3f);
    EXPECT_FALSE(engine::Narration::Enabled());
    EXPECT_TRUE(engine::Screen::FullScreen());
    EXPECT_FALSE(SettingsPanel::RelaxedPlay());
}

TEST(SettingsPanelTest, ResettingTheProgressAsksFirstAndKeepsTheSettings) {
    test::TestWorld world;
    world.LoadSceneText(kPanel);
    auto* panel = engine::FindObjectOfType<SettingsPanel>();
    // The keys get a value first, so that their absence at the end is the work of the reset.
    for (const char* key : {"Activity", "UnlockLevel", "Cash", "NewGame"}) Prefs::SetInt(key, 5);
    panel->SetMusicVolume(0.4f);
    panel->ToggleRelaxedPlay();
    panel->AskReset();
    ASSERT_TRUE(panel->ResetConfirm->ActiveSelf());
    // The first round is cancelled and must only close the dialog; the second one is confirmed.
    panel->CancelReset();
    EXPECT_FALSE(panel->ResetConfirm->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("Cash"), 5) << "nothing without the confirmation";
    panel->AskReset();
    panel->ConfirmReset();
    for (const char* key : {"Activity", "UnlockLevel", "Cash", "NewGame"})
        EXPECT_FALSE(Prefs::HasKey(key)) << key;
    // The volume is stored as a whole percentage, so 0.4 is kept as 40.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::MusicVolume), 40);
    // Relaxed play is on by default, so a reset that also cleared the settings would read as true
    // here.
    EXPECT_FALSE(SettingsPanel::RelaxedPlay());
    EXPECT_FALSE(panel->ResetConfirm->ActiveSelf());
}

}  // namespace
