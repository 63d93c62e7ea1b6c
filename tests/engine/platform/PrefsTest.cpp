/*
 * Checks that whole-number preferences survive in a JSON file in the data folder, and what is kept
 * when that file cannot be read or written. The fixture owns a temporary folder, a log sink and
 * one world at a time; opening again replaces the world, so the second one reads what the first
 * one left on disk. The tests compare the value the store returns, the file itself and the
 * captured log lines. A separate test at the end checks which source wins when the data folder is
 * chosen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// Binary mode keeps the comparison byte for byte. A file that cannot be opened reads as an empty
// string, so tests that care whether it exists ask for that separately.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PrefsTest : public ::testing::Test {
  protected:
    // The sink is attached before a world is opened, so warnings given while the preferences load
    // are captured too.
    PrefsTest() : dir(test::MakeTempDir("prefs")), file(fs::path(dir) / "prefs") {
        engine::Log::AddSink(log);
    }
    // The world goes first, while its folder and the sink are still there. The permissions are
    // restored because a test may have made the folder read-only, which would stop its contents
    // from being deleted. The error code keeps the file calls from throwing out of a destructor.
    ~PrefsTest() override {
        world.reset();
        engine::Log::RemoveSink(log);
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // A fresh world on the data folder, as a new run of the game would start.
    void Open(const std::string& dataDir) {
        // The old world is destroyed before the new one is built. Assigning alone would construct
        // the second while the first still existed, which is not how two runs follow each other.
        world.reset();
        engine::WorldOptions options;
        options.dataDir = dataDir;
        world = std::make_unique<engine::World>(options);
    }
    void Open() { Open(dir); }
    // Parsing throws when the file is missing or is not JSON, so a test that calls this also
    // proves that the file is whole.
    nlohmann::json OnDisk() const { return nlohmann::json::parse(ReadFile(file)); }

    // The folder must stay declared above the file path, because the path is initialised from it
    // and members are initialised in order of declaration.
    std::string dir;
    fs::path file;
    std::shared_ptr<engine::CaptureLogSink> log = std::make_shared<engine::CaptureLogSink>();
    std::unique_ptr<engine::World> world;
};

TEST_F(PrefsTest, MissingKeyReadsZero) {
    Open();
    EXPECT_EQ(Prefs::GetInt("Cash"), 0);
    EXPECT_EQ(Prefs::GetInt("Cash", 7), 7);
    EXPECT_FALSE(Prefs::HasKey("Cash"));
    EXPECT_FALSE(fs::exists(file)) << "reading writes nothing";
}

TEST_F(PrefsTest, EveryChangeIsWrittenAtOnceAndReadByTheNextRun) {
    Open();
    Prefs::SetInt("Cash", 100);
    EXPECT_EQ(OnDisk(), (nlohmann::json{{"Cash", 100}}));
    Prefs::SetInt("Level", -3);
    // The largest 32-bit value shows that nothing is rounded or cut on the way to the file and
    // back.
    Prefs::SetInt("Cash", 2147483647);
    EXPECT_EQ(OnDisk(), (nlohmann::json{{"Cash", 2147483647}, {"Level", -3}}));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp")) << "the new file is renamed over the old one";
    Prefs::DeleteKey("Level");
    EXPECT_EQ(OnDisk(), (nlohmann::json{{"Cash", 2147483647}}));

    Open();
    EXPECT_EQ(Prefs::GetInt("Cash"), 2147483647);
    EXPECT_FALSE(Prefs::HasKey("Level"));
    Prefs::DeleteAll();
    EXPECT_EQ(OnDisk(), nlohmann::json::object());
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(PrefsTest, UnusualKeysSurviveTheFile) {
    Open();
    // A space, characters that JSON must escape, text outside ASCII and the empty key each have to
    // come back unchanged.
    const std::string keys[] = {"with space", "quote\"and\\slash", "ünïcødé", ""};
    for (const std::string& key : keys) Prefs::SetInt(key, 5);
    Open();
    for (const std::string& key : keys) EXPECT_EQ(Prefs::GetInt(key), 5) << key;
}

TEST_F(PrefsTest, KeyThatIsNotTextDoesNotStopTheGame) {
    Open();
    Prefs::SetInt("good", 1);
    // The length is 5: three letters and two bytes that cannot occur in UTF-8. JSON text must be
    // UTF-8, so such a key has no plain form in the file. It must still work in memory and must
    // not cost the good key its value in the next run.
    Prefs::SetInt(std::string("bad\xff\xfe", 5), 2);
    EXPECT_EQ(Prefs::GetInt(std::string("bad\xff\xfe", 5)), 2);
    Open();
    EXPECT_EQ(Prefs::GetInt("good"), 1);
}

struct CorruptCase {
    const char* name;
    const char* contents;
};

class CorruptPrefsTest : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPrefsTest, IsKeptAsideWithAWarningAndTheStoreStartsEmpty) {
    // The stream is a temporary that closes at the end of the statement, so the contents are on
    // disk before the world opens.
    std::ofstream(file, std::ios::binary) << GetParam().contents;
    Open();
    EXPECT_FALSE(Prefs::HasKey("Cash"));
    EXPECT_TRUE(Prefs::Get().All().empty());
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log->lines[0].text.find("prefs.corrupt"), std::string::npos) << log->lines[0].text;
    // The damaged bytes are kept exactly, and the original name is free again, so the next change
    // below can write a new file there.
    EXPECT_EQ(ReadFile(fs::path(dir) / "prefs.corrupt"), GetParam().contents);
    EXPECT_FALSE(fs::exists(file));
    Prefs::SetInt("Cash", 1);
    EXPECT_EQ(OnDisk(), (nlohmann::json{{"Cash", 1}}));
}

// The cases cover broken syntax, a wrong outer type and values that are not whole 32-bit numbers.
// 2147483648 is one above the largest such number and -2147483649 one below the smallest.
// 18446744073709551615 is the largest unsigned 64-bit number, which would turn into -1 if it were
// simply narrowed.
INSTANTIATE_TEST_SUITE_P(Files, CorruptPrefsTest,
                         ::testing::Values(CorruptCase{"NotJson", "Cash=100"},
                                           CorruptCase{"Truncated", "{\"Cash\": 1"}, CorruptCase{"Empty", ""},
                                           CorruptCase{"List", "[1, 2]"},
                                           CorruptCase{"Fraction", "{\"Cash\": 1.5}"},
                                           CorruptCase{"Text", "{\"Cash\": \"100\"}"},
                                           CorruptCase{"Bool", "{\"Cash\": true}"},
                                           CorruptCase{"TooLarge", "{\"Cash\": 2147483648}"},
                                           CorruptCase{"TooSmall", "{\"Cash\": -2147483649}"},
                                           CorruptCase{"Huge", "{\"Cash\": 18446744073709551615}"},
                                           CorruptCase{"Nested", "{\"Cash\": {\"a\": 1}}"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What is not a regular file within the size limit is never read: a FIFO would block the start and a
// device would be read until memory ran out. It is moved aside like a damaged file.
TEST_F(PrefsTest, SpecialOrHugeFilesAreKeptAsideUnread) {
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // The oversized file holds an empty JSON object padded with spaces, two bytes more than the
    // limit. Its contents are valid, so its size is the only reason to turn it away.
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"over the limit", [&] { std::ofstream(file) << "{" << std::string(Prefs::kMaxFileBytes, ' ') << "}"; }},
    };
    for (const Case& c : cases) {
        // The file set aside by the previous case and its log line are removed, so each case is
        // judged by what it leaves itself.
        fs::remove(fs::path(dir) / "prefs.corrupt");
        log->lines.clear();
        c.make();
        Open();
        EXPECT_TRUE(Prefs::Get().All().empty()) << c.name;
        ASSERT_EQ(log->lines.size(), 1u) << c.name;
        EXPECT_NE(log->lines[0].text.find("cannot be read"), std::string::npos) << log->lines[0].text;
        // The status is taken of the link itself and not of its target, so this shows that the
        // link was moved.
        EXPECT_TRUE(fs::exists(fs::symlink_status(fs::path(dir) / "prefs.corrupt"))) << c.name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << c.name;
    }
}

TEST_F(PrefsTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    Open();
    Prefs::SetInt("Cash", 10);
    const std::string before = ReadFile(file);
    // A folder where the new file would go makes the write fail, for root too.
    fs::create_directory(file.string() + ".tmp");
    Prefs::SetInt("Cash", 20);
    // The value in memory changes even though saving fails, so the game goes on with 20 while the
    // file still holds 10.
    EXPECT_EQ(Prefs::GetInt("Cash"), 20);
    EXPECT_EQ(ReadFile(file), before);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].level, engine::LogLevel::Error);
    EXPECT_NE(log->lines[0].text.find("Preferences not saved"), std::string::npos) << log->lines[0].text;
}

TEST_F(PrefsTest, FailedWriteInAReadOnlyFolder) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    Open();
    Prefs::SetInt("Cash", 10);
    const std::string before = ReadFile(file);
    // Reading and entering the folder stay allowed, so the old file can still be compared below.
    // Only creating or renaming entries in it is stopped.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    Prefs::SetInt("Cash", 20);
    EXPECT_EQ(Prefs::GetInt("Cash"), 20);
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(log->lines.size(), 1u);
}

TEST_F(PrefsTest, DataFolderBelowAFileCannotBeWritten) {
    std::ofstream(fs::path(dir) / "plain") << "not a folder";
    // A path that runs through a regular file can never become a folder, whoever runs the test, so
    // this works for root as well.
    Open((fs::path(dir) / "plain" / "data").string());
    Prefs::SetInt("Cash", 3);
    EXPECT_EQ(Prefs::GetInt("Cash"), 3);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].level, engine::LogLevel::Error);
}

TEST(DataFolderTest, FlagThenEnvironmentThenXdgThenHome) {
    // Whether a variable was set is kept apart from its value, because an empty variable and a
    // missing one must be restored differently.
    struct Env {
        const char* name;
        std::string saved;
        bool had;
    };
    Env envs[] = {{"FERNWHIST_DATA_DIR", "", false}, {"XDG_DATA_HOME", "", false}, {"HOME", "", false}};
    for (Env& e : envs)
        if (const char* v = std::getenv(e.name)) e.saved = v, e.had = true;
    ::setenv("FERNWHIST_DATA_DIR", "/env/data", 1);
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    ::setenv("HOME", "/home/kid", 1);
    EXPECT_EQ(engine::ResolveDataDir("/flag"), "/flag");
    EXPECT_EQ(engine::ResolveDataDir(""), "/env/data");
    ::setenv("FERNWHIST_DATA_DIR", "", 1);
    // An empty variable counts as not set, so the search moves on. The flag and the first variable
    // name the data folder itself, while the XDG and home folders get the game's own folder added
    // below them.
    EXPECT_EQ(engine::ResolveDataDir(""), "/xdg/fernwhist");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::ResolveDataDir(""), "/home/kid/.local/share/fernwhist");
    // The environment belongs to the whole process, so it is put back for the tests that run after
    // this one.
    for (const Env& e : envs) {
        if (e.had)
            ::setenv(e.name, e.saved.c_str(), 1);
        else
            ::unsetenv(e.name);
    }
}

}  // namespace
