/*
 * Checks the run command from the outside: its exit codes, its messages and the files it leaves
 * behind. Each test starts the real binary in the fixture's own folder, mostly on the small Drop
 * scene, then reads the JSON dump, the log or the preferences back from that folder. Relative
 * names such as dump.json work on both sides because the program is started with that folder as
 * its working directory. Exit code 2 stands for input that is refused up front, 1 for a run that
 * could not be done as asked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/app/Program.h"

namespace {

using nlohmann::json;
using test::Program;

// Returns a pointer into the given array, so the parsed dump must outlive it. The first object of
// that name wins, and a name that is not there gives null; callers that dereference at once rely
// on the Drop scene having the object.
const json* Child(const json& objects, const std::string& name) {
    for (const json& o : objects)
        if (o["name"] == name) return &o;
    return nullptr;
}

class RunCommandTest : public ::testing::Test {
  protected:
    std::string Drop() const { return Program::Fixture("scenes/Drop.yaml"); }
    std::string DataDir() const { return program.Path("data"); }
    // Parses the file afresh on each call and returns a copy. A missing file reads as empty text,
    // which makes the parser throw and the test fail.
    json Dump(const std::string& name = "dump.json") const { return json::parse(program.Read(name)); }
    // The plain json type sorts its keys, so the order in which the dump was written can only be
    // seen through ordered_json.
    nlohmann::ordered_json OrderedDump() const {
        return nlohmann::ordered_json::parse(program.Read("dump.json"));
    }
    Program program;
};

TEST_F(RunCommandTest, DumpHasTheDocumentedShape) {
    const auto r =
        program.Run("run --scene " + Drop() + " --seconds 1 --dump dump.json --data-dir " + DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json d = Dump();
    const nlohmann::ordered_json ordered = OrderedDump();
    std::vector<std::string> keys;
    for (const auto& [key, value] : ordered.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "frame", "prefs", "scenes", "log", "audio", "requests",
                                              "opened"}));
    // One second comes out as 60 frames, so a run without --fps steps 1/60 s at a time. The time
    // is compared with a tolerance because it is a floating-point value.
    EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-9);
    EXPECT_EQ(d["frame"], 60);
    EXPECT_TRUE(d["prefs"].is_object());
    for (const char* list : {"audio", "requests", "opened"}) EXPECT_TRUE(d[list].is_array()) << list;

    ASSERT_EQ(d["scenes"].size(), 1u);
    const json& scene = d["scenes"][0];
    EXPECT_EQ(scene["name"], "Drop");
    // The scene was given as a file path, and the dump is expected to show -1 as its build index.
    EXPECT_EQ(scene["buildIndex"], -1);
    std::vector<std::string> names;
    for (const json& o : scene["objects"]) names.push_back(o["name"]);
    // The whole list is compared, so a missing, extra or reordered top-level object fails here.
    // Cash is absent because it is a child and appears under HUD instead.
    EXPECT_EQ(names, (std::vector<std::string>{"GameManager", "Ball", "Floor", "HUD"}));

    const json& ball = *Child(scene["objects"], "Ball");
    EXPECT_EQ(ball["tag"], "Player");
    EXPECT_EQ(ball["layer"], 8);
    EXPECT_EQ(ball["active"], true);
    EXPECT_EQ(ball["position"].size(), 3u);
    EXPECT_EQ(ball["components"][0]["type"], "RigidBody");
    EXPECT_EQ(ball["components"][0]["enabled"], true);
    EXPECT_EQ(ball["components"][0]["fields"]["mass"], 2);
    EXPECT_EQ(ball["components"][1]["fields"]["radius"], 0.5);
    const json& floor = *Child(scene["objects"], "Floor");
    EXPECT_EQ(floor["position"], json::array({0, 0, 0}));
    EXPECT_EQ(floor["rotation"], json::array({0, 0, 0}));
    EXPECT_EQ(floor["children"], json::array());

    const json& hud = *Child(scene["objects"], "HUD");
    // A reference to a component is dumped as the object's path, then # and the component type.
    // The field holds a list, so even one reference sits in an array.
    EXPECT_EQ(hud["components"][0]["fields"]["Cashtxt"], json::array({"HUD/Cash#TextField"}));
    const json& cash = hud["children"][0];
    EXPECT_EQ(cash["name"], "Cash");
    EXPECT_EQ(cash["components"][0]["enabled"], false);
    const json& manager = *Child(scene["objects"], "GameManager");
    // An unset reference is dumped as null. It is the same unset field that the first log line
    // below complains about.
    EXPECT_EQ(manager["components"][0]["fields"]["Player"], nullptr);

    ASSERT_FALSE(d["log"].empty());
    const json& line = d["log"][0];
    EXPECT_EQ(line["level"], "error");
    EXPECT_EQ(line["text"], "GameManager: Player is not set");
    // The message comes from the first frame, at 1/60 s. That is 0.01667, which the printed log
    // rounds to three decimals as 0.017.
    EXPECT_NEAR(line["time"].get<double>(), 1.0 / 60, 1e-9);
    EXPECT_NE(r.out.find("[    0.017] error GameManager: Player is not set"), std::string::npos) << r.out;
}

TEST_F(RunCommandTest, PreferencesAreSetBeforeTheFirstFrameAndDumped) {
    const auto r = program.Run("run --scene " + Drop() +
                               " --frames 1 --pref Cash=100 --pref Level=-3 --pref Cash=250 "
                               "--dump dump.json --data-dir " +
                               DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Cash is given twice and the later value, 250, replaces 100. Level shows that a minus sign
    // after the equals sign is read as part of the number.
    EXPECT_EQ(Dump()["prefs"], (json{{"Cash", 250}, {"Level", -3}}));
    // The values must also reach the preferences file in the data folder, not just the dump.
    EXPECT_EQ(json::parse(program.Read("data/prefs")), (json{{"Cash", 250}, {"Level", -3}}));
    EXPECT_EQ(Dump()["frame"], 1);
}

TEST_F(RunCommandTest, TextThatIsNotUtf8DoesNotStopTheDump) {
    // The shell that starts the program expands printf, which puts the bytes FF and FE before
    // "=1". Neither byte can occur in UTF-8, so the preference's name cannot go into JSON as it
    // is.
    const auto r = program.Run("run --scene " + Drop() +
                               " --frames 1 --pref \"$(printf '\\377\\376=1')\" --dump dump.json "
                               "--data-dir " +
                               DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each of the two bad bytes becomes U+FFFD, written EF BF BD in UTF-8, so the name is that
    // character twice.
    EXPECT_EQ(Dump()["prefs"], (json{{"\xEF\xBF\xBD\xEF\xBF\xBD", 1}}));
}

// Both runs share scene, seed, length and input script but have a data folder each, so nothing the
// first one saves can change the second.
TEST_F(RunCommandTest, SameSeedGivesTheSameDump) {
    for (const char* run : {"a", "b"}) {
        const auto r = program.Run("run --scene " + Drop() + " --seconds 2 --seed 42 --input " +
                                   Program::Fixture("input/Escape.yaml") + " --dump " + run +
                                   ".json --data-dir " + program.Path(std::string("data-") + run));
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    EXPECT_EQ(program.Read("a.json"), program.Read("b.json"));
    // Read gives empty text for a missing file, so two dumps that were never written would compare
    // equal without this check.
    EXPECT_FALSE(program.Read("a.json").empty());
}

// A fixture folder answers the menu's analytics hit, so the dump shows the request with its status.
TEST_F(RunCommandTest, RequestsAnsweredFromAFixtureFolderAreDumpedWithTheirStatus) {
    const std::filesystem::path answers = program.Path("answers");
    std::filesystem::create_directories(answers / "stats.example.org");
    std::ofstream(answers / "stats.example.org" / "collect") << "ok";
    const auto r = program.Run("run --scene MainMenu --seconds 1 --dump dump.json --data-dir " + DataDir() +
                               " --setting services.analyticsHost=stats.example.org --setting net.fixtures=" +
                               answers.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json requests = Dump()["requests"];
    ASSERT_EQ(requests.size(), 1u) << requests.dump();
    EXPECT_EQ(requests[0]["method"], "GET");
    // Only the start of the URL is compared; whatever follows "appview&" is left open.
    EXPECT_TRUE(requests[0]["url"].get<std::string>().starts_with("http://stats.example.org/collect?v=1&ul=en-us&t=appview&"));
    EXPECT_EQ(requests[0]["status"], 200);
}

// All three mistakes must be reported in one go, each with its line, rather than just the first.
// No dump may appear, as the scene is never started.
TEST_F(RunCommandTest, BrokenSceneExitsTwoPrintingEveryErrorWithItsLine) {
    const std::string broken = Program::Fixture("scenes/Broken.yaml");
    const auto r = program.Run("run --scene " + broken + " --dump dump.json --data-dir " + DataDir());
    EXPECT_EQ(r.exitCode, 2);
    for (const char* at :
         {":4: unknown layer \"Lava\"", ":7: Ball: RigidBody.mas: RigidBody has no field \"mas\"",
          ":8: unknown component type \"Nope.Thing\""})
        EXPECT_NE(r.err.find(broken + at), std::string::npos) << at << " in:\n" << r.err;
    EXPECT_NE(r.err.find("3 error(s); the scene was not started"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(program.Path("dump.json")));
}

TEST_F(RunCommandTest, BadArgumentsExitTwo) {
    // This prefix is valid by itself, so a case built on it can fail only through what is added
    // after it.
    const std::string scene = "--scene " + Drop() + " --data-dir " + DataDir() + " ";
    // Among the cases are a length given both in seconds and in frames, a preference without a
    // name, one whose value does not fit 32 bits, and a setting one letter short of net.fixtures,
    // which must be refused rather than ignored.
    const std::string cases[] = {
        "",
        "fly",
        "run",
        "run --scene",
        "run " + scene + "--seconds 1 --frames 2",
        "run " + scene + "--seconds -1",
        "run " + scene + "--seconds soon",
        "run " + scene + "--fps 0",
        "run " + scene + "--pref Cash",
        "run " + scene + "--pref Cash=lots",
        "run " + scene + "--pref =3",
        "run " + scene + "--pref Cash=99999999999",
        "run " + scene + "--bogus",
        "run " + scene + "--setting net.fixture=/tmp",
        "run " + scene + "--setting net.fixtures",
        "run --scene Nowhere --data-dir " + DataDir(),
        "run " + scene + "--input " + Program::Fixture("input/Unknown.yaml"),
        "run " + scene + "--input missing.yaml",
        "types NoSuchType",
        "check /no/such/folder",
    };
    for (const std::string& args : cases) EXPECT_EQ(program.Run(args).exitCode, 2) << "fernwhist " << args;
}

// Inputs that used to pass as something else (a folder as an empty script, nan seconds as no frames, a
// file as the data folder, a broken build list as a missing scene) end the run with the reason, and
// devices are refused unread instead of being read until memory runs out.
TEST_F(RunCommandTest, OddInputsEndTheRunWithTheReason) {
    // These two stand in the program's own folder: a folder where a file is expected, and a plain
    // file where the data folder is expected.
    std::filesystem::create_directory(program.Path("folder"));
    std::ofstream(program.Path("plain")) << "not a folder";
    const std::string scene = "run --scene " + Drop() + " --data-dir " + DataDir() + " ";
    struct Case {
        std::string args;
        int exitCode;
        std::string err;
    };
    // The nan cases matter because nan compares false with both ends of a range, so a test for
    // "too small" or "too large" lets it through. 1e308 is a real number but lies above the limit.
    // The unusable data folder is the one case that exits with 1, as its arguments are well
    // formed.
    const Case cases[] = {
        {scene + "--input " + program.Path("folder"), 2, "folder: cannot read the file: it is a folder"},
        {scene + "--input /dev/zero", 2, "/dev/zero: cannot read the file: it is not a regular file"},
        {"run --scene /dev/zero --data-dir " + DataDir(), 2, "cannot read the file: it is not a regular file"},
        {"run --scene " + Program::Fixture("scenes/AliasBomb.yaml") + " --data-dir " + DataDir(), 2,
         "AliasBomb.yaml:10: malformed YAML: anchors and aliases copy more than"},
        {scene + "--seconds nan", 2, "--seconds: nan is not a number from 0 to"},
        {scene + "--seconds 1e308", 2, "--seconds: 1e308 is not a number from 0 to"},
        {scene + "--fps nan", 2, "--fps: nan is not a number from 1 to 10000"},
        {"play --headless --seconds nan --data-dir " + DataDir(), 2, "--seconds: nan is not a number"},
        {"run --scene " + Drop() + " --data-dir " + program.Path("plain"), 1,
         "fernwhist: the persistent data folder " + program.Path("plain") + " cannot be used"},
        {"--content " + Program::Fixture("badbuild") + " run --scene Good --data-dir " + DataDir(), 2,
         "badbuild/build.yaml:3: malformed YAML"},
    };
    for (const Case& c : cases) {
        const auto r = program.Run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
        // The expected text is a part of the message, so paths and limits around it may differ.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args << "\n" << r.err;
    }
}

// Drawn offscreen by the graphics driver, whose own allocations the leak checker of sanitizer builds must
// not count against the run.
TEST_F(RunCommandTest, AScreenshotIsWrittenAndTheRunSucceeds) {
    const auto r = program.Run("run --scene " + Drop() + " --frames 3 --screenshot 0:shot.png --data-dir " +
                                   DataDir(),
                               "SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // A PNG file starts with the byte 89 hex followed by the letters PNG, so the check begins at
    // index 1. With an empty or missing file substr throws, which also fails the test.
    EXPECT_EQ(program.Read("shot.png").substr(1, 3), "PNG");
}

// Help that was asked for is a success and goes to standard output, for the program itself as well
// as for its commands.
TEST_F(RunCommandTest, HelpExitsZero) {
    for (const char* args : {"--help", "run --help", "types --help", "check --help", "play --help"}) {
        const auto r = program.Run(args);
        EXPECT_EQ(r.exitCode, 0) << args;
        EXPECT_NE(r.out.find("Usage"), std::string::npos) << args;
    }
}

// Covers two kinds of bad script. An unknown step is found when the script is read, while a step
// that waits for something that never comes can only be reported once the run is over.
TEST_F(RunCommandTest, InputScriptsDriveTheRunAndReportStepsThatNeverHappen) {
    const auto unknown = program.Run("run --scene " + Drop() + " --input " +
                                     Program::Fixture("input/Unknown.yaml") + " --data-dir " + DataDir());
    EXPECT_NE(unknown.err.find("Unknown.yaml:2: unknown step \"fly\""), std::string::npos) << unknown.err;

    const auto never =
        program.Run("run --scene " + Drop() + " --frames 5 --input " + Program::Fixture("input/Never.yaml") +
                    " --dump dump.json --data-dir " + DataDir());
    EXPECT_EQ(never.exitCode, 1);
    EXPECT_NE(never.err.find("Never.yaml:2, key when the log shows \"a line nobody writes\") never happened"),
              std::string::npos)
        << never.err;
    // All five frames were played and dumped although the exit code is 1, so the dump can still be
    // used to find out why the step did not happen.
    EXPECT_EQ(Dump()["frame"], 5) << "the dump is still written";
}

TEST_F(RunCommandTest, LogFileHoldsTheRunLog) {
    const auto r = program.Run("run --scene " + Drop() + " --frames 2 --log run.log --data-dir " + DataDir());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The whole file is compared. Both messages carry the time of the first frame, and the second
    // frame must add nothing.
    EXPECT_EQ(
        program.Read("run.log"),
        "[    0.017] error GameManager: Player is not set\n[    0.017] error GameManager: Car is not set\n");
}

TEST_F(RunCommandTest, DataFolderComesFromTheEnvironmentWithoutTheFlag) {
    // The XDG folder is pointed at a path that should not exist, so the test passes only if
    // FERNWHIST_DATA_DIR is the one that is used.
    const auto r =
        program.Run("run --scene " + Drop() + " --frames 1 --pref Cash=7",
                    "FERNWHIST_DATA_DIR='" + program.Path("from-env") + "' XDG_DATA_HOME=/nonexistent");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(json::parse(program.Read("from-env/prefs")), (json{{"Cash", 7}}));
}

}  // namespace
