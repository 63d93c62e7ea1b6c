/*
 * Checks the save command's show and reset actions against a save file in a folder of the test's
 * own. The test links the game's save code too, so it builds expected bytes and text with the same
 * writer and printer and compares them with what the program wrote or printed. Tests that need an
 * existing file put it in place first, then run the command.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/frontend/GameDataGraph.h"
#include "game/frontend/GameDataPrinter.h"
#include "tests/app/Program.h"
#include "tests/game/frontend/SaveLoadDataFiles.h"

namespace {

using test::Bytes;
using test::Program;
using test::ReadBytes;

// Members are initialised in the order they are declared: dataDir needs program, and save needs
// dataDir, so the order must stay.
struct SaveCommandTest : ::testing::Test {
    Program program;
    const std::string dataDir = program.Path("data");
    const std::string save = dataDir + "/Fernwhist.Data";

    test::ProgramResult Run(const std::string& action) const {
        return program.Run("save " + action + " --data-dir '" + dataDir + "'");
    }
    // Creates the data folder first, since nothing else has made it before the first run.
    void Put(const Bytes& bytes) const {
        std::filesystem::create_directories(dataDir);
        test::WriteBytes(save, bytes);
    }
};

TEST_F(SaveCommandTest, ShowSaysSoWhenThereIsNoFile) {
    const auto shown = Run("show");
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_EQ(shown.err, "fernwhist save show: there is no save file at " + save + "\n");
    EXPECT_EQ(shown.out, "");
}

TEST_F(SaveCommandTest, ResetWritesTheDefaultAndShowPrintsEveryField) {
    const auto reset = Run("reset");
    ASSERT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_EQ(reset.out, "wrote the default save file " + save + "\n");
    EXPECT_EQ(ReadBytes(save), test::DefaultSaveBytes());
    // There was no earlier file, so there is nothing to keep as a backup.
    EXPECT_FALSE(std::filesystem::exists(save + ".bak"));

    const auto shown = Run("show");
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // A file written by reset must print exactly like a freshly constructed GameData.
    EXPECT_EQ(shown.out, PrintGameData(GameData()));
}

TEST_F(SaveCommandTest, ResetKeepsTheOldFileAsBak) {
    GameData changed;
    // One value that differs from the default is enough to tell the old file from the new one.
    changed.m_PlayerData.PlayerCoins = 99;
    const Bytes old = WriteGameData(changed);
    Put(old);
    const auto reset = Run("reset");
    ASSERT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_NE(reset.out.find("the old one is kept as " + save + ".bak"), std::string::npos) << reset.out;
    EXPECT_EQ(ReadBytes(save + ".bak"), old);
    EXPECT_EQ(ReadBytes(save), test::DefaultSaveBytes());

    // The backup still holds the 99 coins here. After a second reset over a default file it must
    // hold the default bytes.
    Put(test::DefaultSaveBytes());
    ASSERT_EQ(Run("reset").exitCode, 0);
    EXPECT_EQ(ReadBytes(save + ".bak"), test::DefaultSaveBytes()) << "a newer backup replaces the older";
}

TEST_F(SaveCommandTest, ShowGivesTheReasonADamagedFileCannotBeRead) {
    for (const test::DamagedSave& damaged : test::DamagedSaves()) {
        SCOPED_TRACE(damaged.name);
        Put(damaged.bytes());
        const auto shown = Run("show");
        EXPECT_EQ(shown.exitCode, 1);
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with this text.
        EXPECT_EQ(shown.err.rfind("fernwhist save show: cannot load " + save + ": " + damaged.reason, 0), 0u)
            << shown.err;
        EXPECT_EQ(shown.out, "");
    }
}

TEST_F(SaveCommandTest, WithoutDataDirTheEnvironmentNamesTheFolder) {
    const auto reset = program.Run("save reset", "FERNWHIST_DATA_DIR='" + dataDir + "'");
    ASSERT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_EQ(ReadBytes(save), test::DefaultSaveBytes());
}

TEST_F(SaveCommandTest, UsageErrorsExitWith2) {
    for (const char* arguments : {"save", "save frobnicate", "save show --data-dir", "save show extra"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(program.Run(arguments).exitCode, 2);
    }
    // Asking for help is not a usage error, and like the calls above it must not create the data
    // folder.
    EXPECT_EQ(program.Run("save show --help").exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "nothing written";
}

}  // namespace
