/*
 * Checks how sounds become 16-bit samples, from WAV bytes and from tone lists in YAML. The WAV
 * tests build files in memory with the helpers below and hand them straight to the decoder, which
 * answers with samples or a reason. The clip tests write assets to a temporary content folder,
 * open a world on it and load them through AudioClip::Load, where a failure gives null and a
 * logged warning. The same broken file named by a scene is an error that stops the scene from
 * loading. Most failures are compared by their message text, so rewording a message means changing
 * the tests too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "tests/TestSupport.h"

namespace {

using engine::AudioClip;
using engine::DecodeWav;

// Writes the low byte first, as WAV needs: 8000 in two bytes is 0x40, 0x1F. At most four bytes may
// be asked for, since a shift by 32 or more is undefined; with fewer, the higher bits are dropped.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One byte at a time: g++ 12 at -O2 takes a range insert into the empty vector for an overflow.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    // Reads exactly four characters, so a shorter tag must be padded, as in "fmt " with its space.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// A WAV file with a 16-byte fmt chunk and one data chunk.
std::vector<uint8_t> Wav(uint16_t format, int channels, int rate, int bits,
                         const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 8 + 16 for the fmt chunk, 8 for
    // the data header, then the data. Two data bytes give 38.
    PutLe(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, format, 2);
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per sample frame: stereo 16-bit at 8000 Hz gives 32000 and 4.
    PutLe(out, static_cast<uint32_t>(rate * channels * bits / 8), 4);
    PutLe(out, static_cast<uint32_t>(channels * bits / 8), 2);
    PutLe(out, static_cast<uint32_t>(bits), 2);
    PutTag(out, "data");
    PutLe(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(WavFileTest, SampleFormatsBecomeSixteenBitSamples) {
    struct Case {
        const char* name;
        uint16_t format;
        int bits;
        std::vector<uint8_t> bytes;
        int16_t expected;
    };
    // 8-bit samples are unsigned around 0x80, so 0xFF is 127 steps up, each worth 256. 24-bit and
    // 32-bit samples keep their upper two bytes. Floats are scaled by full range and held at its
    // ends, so one beyond -1 gives -32767.
    const Case cases[] = {
        {"8-bit silence", 1, 8, {0x80}, 0},
        {"8-bit top", 1, 8, {0xFF}, 127 * 256},
        {"8-bit bottom", 1, 8, {0x00}, -32768},
        {"16-bit", 1, 16, {0xC7, 0xCF}, -12345},
        {"24-bit", 1, 24, {0x77, 0x39, 0x30}, 0x3039},
        {"32-bit", 1, 32, {0x00, 0x00, 0x01, 0x80}, -32767},
        {"float half", 3, 32, {0x00, 0x00, 0x00, 0x3F}, 16384},
        {"float beyond full", 3, 32, {0x00, 0x00, 0x00, 0xC0}, -32767},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto sound = DecodeWav(Wav(c.format, 1, 8000, c.bits, c.bytes), error);
        // Stops the test here, because the lines below read through the optional.
        ASSERT_TRUE(sound.has_value()) << c.name << ": " << error;
        ASSERT_EQ(sound->samples.size(), 1u) << c.name;
        EXPECT_EQ(sound->samples[0], c.expected) << c.name;
    }
}

TEST(WavFileTest, BrokenFilesAreRefusedWithTheReason) {
    std::vector<uint8_t> truncated = Wav(1, 1, 8000, 16, {1, 0, 2, 0});
    // Cuts two of the four data bytes while the chunk header still announces four.
    truncated.resize(truncated.size() - 2);
    std::vector<uint8_t> noData = Wav(1, 1, 8000, 16, {});
    // With empty data the last 8 bytes are the data chunk's header, so removing them leaves a file
    // that ends after its fmt chunk.
    noData.resize(noData.size() - 8);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // The text is 12 bytes long, the size of a whole RIFF/WAVE header, so it has to be refused for
    // its content and not for its length.
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"truncated", truncated, "the \"data\" chunk runs past the end of the file"},
        {"no data", noData, "no data chunk"},
        {"12-bit", Wav(1, 1, 8000, 12, {0, 0}), "12 bits per sample is not supported (8, 16, 24, 32)"},
        {"compressed", Wav(2, 1, 8000, 4, {0}), "sample format 2 is not PCM or float"},
        {"no channels", Wav(1, 0, 8000, 16, {}), "0 channels is not supported"},
        {"no rate", Wav(1, 1, 0, 16, {}), "the sample rate is 0"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, error).has_value()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

class AudioClipTest : public ::testing::Test {
  protected:
    // The path is relative to the assets folder. The stream does not create directories, so the
    // target folder has to exist before the call. Binary mode keeps newline bytes as they are.
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream(content.Dir() + "/assets/" + path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    test::TempContent content;
};

TEST_F(AudioClipTest, ToneClipsLastAsLongAsTheirTones) {
    content.Write("assets/sounds/beeps.yaml", R"(type: AudioClip
sampleRate: 8000
tones:
  - {frequency: 440, seconds: 0.25, wave: Square}
  - {frequency: 0, seconds: 0.5}
  - {seconds: 0.125, wave: Noise, volume: 0.1}
)");
    test::TestWorld world(content.Dir());
    const AudioClip* clip = AudioClip::Load("sounds/beeps");
    ASSERT_NE(clip, nullptr);
    // 0.25 + 0.5 + 0.125 s make 0.875 s, times 8000 samples a second. The tones follow each other:
    // samples 0 to 1999 are the square wave, 2000 to 5999 the rest, and the noise comes last.
    EXPECT_EQ(clip->Samples().size(), 7000u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.875f);
    EXPECT_EQ(clip->Name(), "beeps");
    // The rest is silent and the square wave stays within its volume.
    EXPECT_EQ(clip->Samples()[3000], 0);
    // The square wave names no volume; 16384 is about half of full scale.
    for (size_t i = 0; i < 2000; ++i) EXPECT_LE(std::abs(clip->Samples()[i]), 16384) << i;
}

// The "high" case has a good first tone, so its message must carry index 1 and not just the first
// index.
TEST_F(AudioClipTest, ToneDataThatCannotPlayIsRefusedNamingTheField) {
    struct Case {
        const char* file;
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"none", "type: AudioClip\n", "an AudioClip needs either tones"},
        {"zero", "type: AudioClip\ntones: [{seconds: 0}]\n",
         "AudioClip.tones[0]: seconds must be more than 0"},
        {"high", "type: AudioClip\ntones: [{seconds: 1}, {frequency: 20000}]\n",
         "AudioClip.tones[1]: frequency must be from 0 to 11025"},
        {"loud", "type: AudioClip\ntones: [{volume: 2}]\n", "AudioClip.tones[0]: volume must be from 0 to 1"},
        {"rate", "type: AudioClip\nsampleRate: 100\ntones: [{}]\n", "AudioClip.sampleRate must be from 8000"},
        {"wave", "type: AudioClip\ntones: [{wave: Hum}]\n", "\"Hum\" is not a value of AudioWave"},
    };
    for (const Case& c : cases) content.Write(std::string("assets/sounds/") + c.file + ".yaml", c.text);
    test::TestWorld world(content.Dir());
    for (const Case& c : cases) {
        EXPECT_EQ(AudioClip::Load(std::string("sounds/") + c.file), nullptr) << c.file;
        // Reading the last line of an empty log would be undefined, so the test stops here if
        // nothing was logged.
        ASSERT_FALSE(world.Log().lines.empty());
        // The problem must be in the newest log line, which ties each warning to the load just
        // made.
        const std::string& warning = world.Log().lines.back().text;
        EXPECT_EQ(world.Log().lines.back().level, engine::LogLevel::Warning);
        EXPECT_NE(warning.find(std::string(c.file) + ".yaml"), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.problem), std::string::npos) << warning;
    }
}

TEST_F(AudioClipTest, AWavFileLoadsWithItsLengthAndABrokenOneOnlyWarns) {
    // The YAML tests write through content.Write; raw bytes go through a plain stream, which needs
    // the folder made first.
    std::filesystem::create_directories(content.Dir() + "/assets/sounds");
    std::vector<uint8_t> stereo;
    // 400 values in two channels are 200 frames, 0.025 s at 8000 Hz. The largest, 19950, still
    // fits a signed 16-bit sample.
    for (int i = 0; i < 400; ++i) PutLe(stereo, static_cast<uint32_t>(i * 50), 2);
    WriteBytes("sounds/tiny.wav", Wav(1, 2, 8000, 16, stereo));
    // Starts like a WAV file, but its form type is not WAVE, so checking the RIFF tag alone would
    // let it pass.
    WriteBytes("sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '});
    test::TestWorld world(content.Dir());

    const AudioClip* tiny = AudioClip::Load("sounds/tiny.wav");
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(tiny->Channels(), 2);
    EXPECT_EQ(tiny->sampleRate, 8000);
    EXPECT_FLOAT_EQ(tiny->Length(), 0.025f);
    // Samples are interleaved: index 3 is the second channel of the second frame, 3 * 50.
    EXPECT_EQ(tiny->Samples()[3], 150);
    EXPECT_EQ(tiny->Name(), "tiny");

    EXPECT_EQ(AudioClip::Load("sounds/broken.wav"), nullptr);
    EXPECT_TRUE(world.Log().Contains("broken.wav: not a RIFF/WAVE file"));
    // A file that does not exist gets a message of its own, different from one that cannot be
    // decoded.
    EXPECT_EQ(AudioClip::Load("sounds/missing.wav"), nullptr);
    EXPECT_TRUE(world.Log().Contains("sound \"sounds/missing.wav\": unknown asset"));

    const auto errors = world.TryLoadSceneText(R"(scene: Test
objects:
  - name: Radio
    components: [{type: AudioSource, clip: {asset: sounds/broken.wav}}]
)");
    ASSERT_FALSE(errors.empty()) << "a scene that needs a broken sound does not start";
    EXPECT_NE(errors[0].find("broken.wav: not a RIFF/WAVE file"), std::string::npos) << errors[0];
}

// Runs on a world made without a temporary folder and only asks that each clip loads and is longer
// than zero.
TEST(ContentSoundsTest, TheGamesClipsLoad) {
    test::TestWorld world;
    for (const char* path : {"sounds/click", "sounds/chime", "sounds/menu_music"}) {
        const AudioClip* clip = AudioClip::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->Length(), 0) << path;
    }
}

}  // namespace
