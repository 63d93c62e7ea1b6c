// Spoken lines: the spoken form and clip name of a text, the voices table, and the playback order of
// lines that are said while others are still being spoken.
#include "engine/audio/Narration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/NarrationClip.h"
#include "engine/audio/NarrationVoices.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/RunRecord.h"
#include "engine/scene/AssetDatabase.h"
#include "tests/TestSupport.h"

namespace {

using engine::Narration;
using engine::NarrationVoice;

TEST(SpokenTextTest, MarkupAndSpacingAreNotSpoken) {
    struct Case {
        const char* shown;
        const char* spoken;
    };
    // Tags vanish, each run of spaces and newlines becomes one space, and the ends are trimmed. A
    // "<" that opens no tag stays. Blank text gives an empty string.
    for (const Case& c : {Case{"Read a <b>bedtime story</b>", "Read a bedtime story"},
                          Case{"<color=#FF0000>Red</color>  ball\n now ", "Red ball now"},
                          Case{"a < b", "a < b"}, Case{"   ", ""}, Case{"", ""}})
        EXPECT_EQ(engine::SpokenText(c.shown), c.spoken) << c.shown;
}

// The name is what build and game agree on: the same for the same voice and words, new for any change.
TEST(NarrationFileNameTest, NamesChangeWithTheVoiceAndTheWords) {
    // The fields are name, voice, pitch and speed.
    const NarrationVoice mum{"Mum", "en-gb+f4", 40, 140};
    const std::string name = engine::NarrationFileName(mum, "Bedtime!");
    EXPECT_EQ(name, engine::NarrationFileName(mum, "Bedtime!"));
    // Finding the text at position 0 means the name starts with it.
    EXPECT_EQ(name.rfind("Mum-", 0), 0u);
    // The part between the voice's name and the extension is always compared at 16 characters, 24
    // in all for Mum.
    EXPECT_EQ(name.size(), std::string("Mum-0123456789abcdef.wav").size());
    // Each entry differs from mum in one field only, so a field left out of the name would be
    // caught.
    for (const NarrationVoice& other :
         {NarrationVoice{"Mum", "en-gb+f3", 40, 140}, NarrationVoice{"Mum", "en-gb+f4", 41, 140},
          NarrationVoice{"Mum", "en-gb+f4", 40, 141}})
        EXPECT_NE(engine::NarrationFileName(other, "Bedtime!"), name)
            << other.voice << other.pitch << other.speed;
    // Even a change of punctuation needs a new clip, since it can change how the line is spoken.
    EXPECT_NE(engine::NarrationFileName(mum, "Bedtime?"), name);
}

class VoicesTest : public ::testing::Test {
  protected:
    // The asset read from YAML, or its loading error.
    std::string Load(const std::string& yaml) {
        content.Write("build.yaml", "scenes: []\n");
        content.Write("assets/narration/voices.yaml", yaml);
        // A fresh world for each call, so a table loaded for an earlier case cannot be returned
        // again.
        test::TestWorld world(content.Dir());
        std::string error;
        engine::Asset* asset = world.World().Service<engine::AssetDatabase>().Load("narration/voices", error);
        // The tables are copied out because the world ends with this function. After a failed load
        // the cast gives null and the member keeps its earlier content, so callers check the error
        // first.
        if (auto* v = dynamic_cast<engine::NarrationVoices*>(asset)) {
            voices.voices = v->voices;
            voices.speakers = v->speakers;
        }
        return error;
    }
    test::TempContent content;
    engine::NarrationVoices voices;
};

TEST_F(VoicesTest, SpeakersWithoutAVoiceOfTheirOwnSpeakAsTheNarratorOrTheirMapping) {
    ASSERT_EQ(Load("type: NarrationVoices\n"
                   "voices: [{name: Narrator, voice: en-gb}, {name: Child, voice: en-us+f5, pitch: 85}]\n"
                   "speakers: [{name: Sam, voice: Child}]\n"),
              "");
    // Child is itself a voice and Sam is mapped to it. A name found in neither list, even an empty
    // one, falls back to Narrator.
    EXPECT_EQ(voices.Resolve("Child").name, "Child");
    EXPECT_EQ(voices.Resolve("Sam").name, "Child");
    EXPECT_EQ(voices.Resolve("Grandad").name, "Narrator");
    EXPECT_EQ(voices.Resolve("").name, "Narrator");
}

TEST_F(VoicesTest, BadTablesAreRefusedNamingTheField) {
    struct Case {
        const char* voices;
        const char* error;
    };
    // Each table breaks one rule. A voice's name becomes the start of its clips' file names, so it
    // may not contain a path. In the second case the index names the repeat, not the first use.
    for (const Case& c : {
             Case{"[{name: Mum}]", "a voice named \"Narrator\""},
             Case{"[{name: Narrator}, {name: Narrator}]", "voices[1].name \"Narrator\" is used twice"},
             Case{"[{name: ../Narrator}]", "voices[0].name"},
             Case{"[{name: Narrator, voice: \"en; rm\"}]", "voices[0].voice"},
             Case{"[{name: Narrator, pitch: 100}]", "voices[0].pitch"},
             Case{"[{name: Narrator, speed: 20}]", "voices[0].speed"},
         }) {
        EXPECT_NE(Load(std::string("type: NarrationVoices\nvoices: ") + c.voices + "\n").find(c.error),
                  std::string::npos)
            << c.voices;
    }
    // A speaker may only be mapped to a voice the table defines, and Kid is not one.
    EXPECT_NE(Load("type: NarrationVoices\nvoices: [{name: Narrator}]\nspeakers: [{name: Sam, voice: Kid}]\n")
                  .find("speakers[0].voice \"Kid\""),
              std::string::npos);
}

// A 16-bit mono WAV of a tone, `seconds` long.
void WriteTone(const std::filesystem::path& file, double seconds) {
    const int rate = 8000;
    // Half a second gives 4000 samples of two bytes each, so 8000 data bytes.
    const auto count = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    // Writes the low byte first; the number of bytes sets the width of the field.
    const auto le = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(v >> (8 * i)));
    };
    out << "RIFF";
    // 36 is everything after this field and before the samples: 4 for WAVE, 24 for the fmt chunk
    // and 8 for the data header.
    le(36 + count * 2, 4);
    out << "WAVEfmt ";
    // Chunk size, PCM, one channel, sample rate, bytes per second, bytes per frame and bits. The
    // comma operator runs these strictly from left to right, as the layout needs.
    le(16, 4), le(1, 2), le(1, 2), le(rate, 4), le(rate * 2, 4), le(2, 2), le(16, 2);
    out << "data";
    le(count * 2, 4);
    // Half the samples or so are negative: they go through int16_t first, because converting a
    // negative double straight to an unsigned type is undefined.
    for (uint32_t i = 0; i < count; ++i)
        le(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.3))), 2);
}

// Sets up a content folder with two voices and a separate folder for made clips. A clip's name
// depends on the loaded voice, so the clips are written only after the world is running.
class NarrationPlayback : public ::testing::Test {
  protected:
    NarrationPlayback() {
        content.Write("build.yaml", "scenes: []\n");
        content.Write("assets/narration/voices.yaml",
                      "type: NarrationVoices\nvoices: [{name: Narrator}, {name: Mum, voice: en-gb+f4}]\n");
        // WriteTone opens its file with a plain stream, which fails if the folder is not there.
        std::filesystem::create_directories(clips + "/narration");
    }
    // Done here and not in the constructor, because a fatal assertion needs a function that
    // returns void. It ends the setup before the missing table would be used.
    void SetUp() override {
        world = std::make_unique<test::TestWorld>(content.Dir(), 0, clips);
        const engine::NarrationVoices* voices = Narration::Get().Voices();
        ASSERT_NE(voices, nullptr);
        for (auto [speaker, text, seconds] : {std::tuple{"Narrator", "Tidy up", 0.5},
                                              {"Narrator", "Well done!", 0.5},
                                              {"Mum", "Bedtime!", 1.0},
                                              {"Mum", "Brush done?", 1.0}})
            WriteTone(std::filesystem::path(clips) / "narration" /
                          engine::NarrationFileName(voices->Resolve(speaker), text),
                      seconds);
    }
    // Lists the clips in the order they started, so a line that is still waiting or was dropped
    // does not appear.
    std::vector<std::string> Heard() const {
        std::vector<std::string> heard;
        for (const engine::SoundPlayed& s : engine::RunRecord::Get().sounds) heard.push_back(s.clip);
        return heard;
    }
    test::TempContent content;
    // Uses the content folder, so it must be declared after it. The world comes last and is
    // therefore destroyed first, while the folder is still there.
    std::string clips = content.Dir() + "/generated";
    std::unique_ptr<test::TestWorld> world;
};

// A line waits for the one being spoken; only the latest waits; a dialogue line is heard at once.
TEST_F(NarrationPlayback, LinesWaitTheirTurnTheLatestOnlyAndADialogueLineCutsIn) {
    Narration::Say("Narrator", "Tidy up");
    Narration::Say("Narrator", "Tidy up");  // being said: not again
    Narration::Say("Mum", "Brush done?");   // moved past before its turn
    // The markup is removed before the clip is looked up. This line takes the waiting place from
    // "Brush done?", which is never heard.
    Narration::Say("Narrator", "<b>Well</b> done!");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"voice/Narrator: Tidy up"}));
    // The first line lasts 0.5 s, so after 0.6 s the waiting one has started and is still being
    // spoken.
    world->World().RunSeconds(0.6);
    EXPECT_EQ(Heard().back(), "voice/Narrator: Well done!");
    // Waits behind "Well done!", then is dropped when the dialogue line cuts in; the final list
    // has it only once, from the start.
    Narration::Say("Narrator", "Tidy up");
    Narration::Say("Mum", "Bedtime!", true);
    world->Frames(1);
    EXPECT_EQ(Heard().back(), "voice/Mum: Bedtime!") << "at once";
    EXPECT_TRUE(Narration::Speaking());
    // Longer than the dialogue line's 1.0 s, and long enough for a line still waiting to have
    // started.
    world->World().RunSeconds(1.1);
    EXPECT_FALSE(Narration::Speaking());
    EXPECT_EQ(Heard(), (std::vector<std::string>{"voice/Narrator: Tidy up", "voice/Narrator: Well done!",
                                                 "voice/Mum: Bedtime!"}));
    // Counts the six calls to Say, including the repeat and the lines that were replaced.
    EXPECT_EQ(Narration::Get().Said().size(), 6u) << "every line asked for";
}

TEST_F(NarrationPlayback, NothingIsSaidWhileOffAndAMissingClipIsWarnedOnce) {
    Narration::SetEnabled(false);
    Narration::Say("Narrator", "Tidy up");
    EXPECT_TRUE(Heard().empty());
    // Turning narration on again does not bring back the line asked for while it was off.
    Narration::SetEnabled(true);
    // Setup makes no clip for this text. Both requests are silent, but only the first one warns.
    Narration::Say("Narrator", "Never made");
    Narration::Say("Narrator", "Never made");
    EXPECT_TRUE(Heard().empty());
    int warnings = 0;
    // Each matching line adds one, since the comparison counts as 0 or 1.
    for (const engine::LogLine& line : world->Log().lines)
        warnings += line.text.find("Never made") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// A clip asset naming a line plays the line's clip; one whose line has no clip yet is silent.
TEST_F(NarrationPlayback, AClipAssetHasTheSamplesOfItsLine) {
    // These assets are added while the world runs and are found when they are loaded.
    content.Write("assets/voice/bedtime.yaml", "type: NarrationClip\nspeaker: Mum\ntext: \"Bedtime!\"\n");
    content.Write("assets/voice/unsaid.yaml", "type: NarrationClip\ntext: Not spoken yet\n");
    content.Write("assets/voice/blank.yaml", "type: NarrationClip\ntext: \"<b> </b>\"\n");
    auto* bedtime = engine::AssetDatabase::Get().Load<engine::NarrationClip>("voice/bedtime");
    ASSERT_NE(bedtime, nullptr);
    EXPECT_NEAR(bedtime->Length(), 1.0, 0.01);
    auto* unsaid = engine::AssetDatabase::Get().Load<engine::NarrationClip>("voice/unsaid");
    ASSERT_NE(unsaid, nullptr);
    // A line without a clip still loads, with length 0, so content can refer to it before its
    // sound is made.
    EXPECT_EQ(unsaid->Length(), 0);
    std::string error;
    // Without its markup and spaces this text is empty, so no clip could ever exist for it; that
    // is an error, unlike a clip that is not made yet.
    EXPECT_EQ(engine::AssetDatabase::Get().Load("voice/blank", error), nullptr);
    EXPECT_NE(error.find("NarrationClip.text has nothing to speak"), std::string::npos) << error;
}

// With no narration set up, a line brings neither a sound nor a warning, unlike a missing clip in
// a world that has voices.
TEST(NarrationWithoutFolderTest, IsSilentAndQuiet) {
    test::TestWorld world;
    Narration::Say("Narrator", "Anything at all");
    world.Frames(1);
    EXPECT_TRUE(engine::RunRecord::Get().sounds.empty());
    EXPECT_TRUE(world.Log().lines.empty());
}

}  // namespace
