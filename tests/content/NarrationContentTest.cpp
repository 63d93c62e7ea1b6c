// Every text of the content is heard: the build made a clip for each line in its speaker's voice, the
// clip is not silent, and playing the first two levels and the bedtime talk speaks each task, hint,
// count-down number, panel title and dialogue line as it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/Narration.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/audio/WavFile.h"
#include "engine/platform/RunRecord.h"
#include "engine/ui/UiInputActions.h"
#include "game/core/SpokenLines.h"
#include "game/core/Walkthrough.h"
#include "tests/TestSupport.h"

namespace {

TEST(NarrationContentTest, EveryLineHasAClipThatIsNotSilent) {
    test::TestWorld world({}, 0, FW_GENERATED_DIR);
    std::vector<std::string> errors;
    const std::vector<game::SpokenLine> lines = game::CollectSpokenLines(world.World(), errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    EXPECT_GT(lines.size(), 10u);
    for (const game::SpokenLine& line : lines) {
        const std::string file = engine::Narration::Get().ClipFile(line.speaker, line.text);
        std::string error;
        const std::optional<engine::PcmSound> sound = engine::ReadWavFile(file, error);
        if (!sound) {
            ADD_FAILURE() << line.where << ": \"" << line.text << "\" (" << line.speaker
                          << ") has no clip: " << error;
            continue;
        }
        int peak = 0;
        for (const int16_t s : sound->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << line.text;
        EXPECT_GT(sound->samples.size(), static_cast<size_t>(sound->sampleRate / 4)) << line.text;
    }
}

// The first two levels of the day and the bedtime talk that ends it.
TEST(NarrationContentTest, TheLevelsAreSpokenInEachSpeakersVoice) {
    struct Case {
        const char* walkthrough;
        std::vector<const char*> lines;
    };
    for (const Case& c :
         {Case{"2_level_selection",
               {"voice/Narrator: Drag each toy into the toy box", "voice/Narrator: Tidy the living room",
                "voice/Narrator: 3", "voice/Narrator: Well done!", "voice/Player: Hooray!",
                "voice/Narrator: Good morning! Put on your school clothes", "voice/Narrator: School uniform",
                "voice/Mum: Your school uniform! You look ready for school."}},
          Case{"7_bedtime_talk",
               {"voice/Narrator: Sit on the bed, then open the book", "voice/Narrator: Read a bedtime story",
                "voice/Mum: Bedtime, sleepyhead! Brush done?", "voice/Mum: Then pick a story and I will read it.",
                "voice/Player: The one with the sleepy fox, please!", "voice/Narrator: Press Use to sit down",
                "voice/Narrator: Open the book"}}}) {
        SCOPED_TRACE(c.walkthrough);
        test::TestWorld world({}, 0, FW_GENERATED_DIR);
        engine::RegisterUiInputActions(world.World());
        Lume::Walkthrough walk(world.World());
        for (const std::string& p :
             walk.Begin(std::string(FW_SOURCE_DIR) + "/content/walkthroughs/" + c.walkthrough + ".yaml"))
            ADD_FAILURE() << p;
        ASSERT_TRUE(walk.RunToEnd(300, 8));
        // The walkthrough goes faster than a child: lines it has moved past are said and not all heard.
        const std::vector<std::string>& heard = engine::Narration::Get().Said();
        for (const char* line : c.lines)
            EXPECT_NE(std::find(heard.begin(), heard.end(), line), heard.end())
                << line << "\n" << testing::PrintToString(heard);
        for (const engine::LogLine& l : world.Log().lines)
            EXPECT_EQ(l.text.find("narration:"), std::string::npos) << l.text;
    }
}

}  // namespace
