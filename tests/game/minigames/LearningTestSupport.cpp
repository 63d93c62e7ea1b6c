/*
 * Supplies the learning games' tests with generated tones, reads back from the run record when
 * each one started, and puts the section's static fields to known values. The tones go into the
 * current world's assets, so AddLearnClips belongs after the world is made and before the scene
 * that names them is loaded.
 */
#include "tests/game/minigames/LearningTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/RunRecord.h"
#include "engine/scene/AssetDatabase.h"
#include "game/minigames/DotParent.h"
#include "game/minigames/DotSequenceManager.h"
#include "game/minigames/GameParent.h"
#include "game/minigames/QuizManager.h"
#include "game/minigames/SubmenuControl.h"

namespace test {

void AddLearnClips(const std::vector<std::string>& names) {
    engine::World::Current().Service<engine::AudioSystem>();
    for (const std::string& name : names) {
        // 2205 samples at 22050 a second last 0.1 s.
        std::vector<int16_t> tone(2205, 1000);
        engine::AssetDatabase::Get().Add("learn/" + name,
                                         engine::AudioClip::FromSamples(std::move(tone), 1, 22050));
    }
}

std::vector<double> PlayTimes(std::string_view clip) {
    std::vector<double> times;
    for (const engine::SoundPlayed& s : engine::RunRecord::Get().sounds)
        if (s.clip == clip) times.push_back(s.time);
    return times;
}

// Static fields outlive a test's world, so without this a test would begin with the letter or
// submenu the previous one left.
void ResetLearningState() {
    GameParent::alphabetIndex = 0;
    QuizManager::state = 1;
    DotSequenceManager::level_parent_index = 0;
    DotParent::currentID = -1;
    SubmenuControl::Choose(SubmenuControl::SubMenuType::LearntoRead, "");
}

}  // namespace test
