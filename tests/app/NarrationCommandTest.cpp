// `fernwhist narration` speaks each line once: clips already made are kept, clips of lines gone are
// removed, a line is never read as an option of the synthesiser, and broken content stops it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/TestSupport.h"
#include "tests/app/Program.h"

namespace {

namespace fs = std::filesystem;

int Clips(const std::string& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) count += entry.path().extension() == ".wav";
    return count;
}

TEST(NarrationCommandTest, MakesOnlyWhatIsNewAndRemovesWhatIsGone) {
    test::TempContent content;
    content.Write("build.yaml", "scenes: []\n");
    content.Write(
        "assets/narration/voices.yaml",
        "type: NarrationVoices\nvoices: [{name: Narrator}, {name: Mum, voice: en-gb+f4, pitch: 40}]\n");
    const auto lines = [&](const std::string& list) {
        content.Write("assets/narration/lines/test.yaml",
                      "type: NarrationLines\nspeaker: Mum\nlines: " + list + "\n");
    };
    // Three lines are expected to make two clips: the first and third differ only by their <b>
    // tags and share one.
    lines("[\"Hello there\", \"--help me\", \"<b>Hello</b> there\"]");
    test::Program program;
    // The same command serves all three runs, so the second and third find the clips of the run
    // before in the output folder.
    const std::string run =
        "--content " + content.Dir() + " narration --jobs 2 --out " + program.Path("clips");

    auto r = program.Run(run);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("2 clips (2 made, 0 kept, 0 removed)"), std::string::npos) << r.out;
    EXPECT_EQ(Clips(program.Path("clips")), 2);
    EXPECT_NE(program.Read("clips/lines.txt").find("\tMum\t--help me\n"), std::string::npos);

    r = program.Run(run);
    EXPECT_NE(r.out.find("2 clips (0 made, 2 kept, 0 removed)"), std::string::npos) << r.out;

    // "Goodbye" is new, "Hello there" stays and "--help me" is gone, hence 1 made, 1 kept, 1
    // removed and still two files.
    lines("[\"Hello there\", \"Goodbye\"]");
    r = program.Run(run);
    EXPECT_NE(r.out.find("2 clips (1 made, 1 kept, 1 removed)"), std::string::npos) << r.out;
    EXPECT_EQ(Clips(program.Path("clips")), 2);
}

TEST(NarrationCommandTest, BrokenContentIsAnErrorNamingTheFile) {
    test::TempContent content;
    content.Write("build.yaml", "scenes: []\n");
    // The list leaves out Narrator, and the error must name both the file and that missing voice.
    content.Write("assets/narration/voices.yaml", "type: NarrationVoices\nvoices: [{name: Mum}]\n");
    test::Program program;
    const auto r = program.Run("--content " + content.Dir() + " narration --out " + program.Path("clips"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("voices.yaml"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"Narrator\""), std::string::npos) << r.err;
}

}  // namespace
