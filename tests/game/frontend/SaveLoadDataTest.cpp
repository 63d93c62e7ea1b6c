/*
 * Checks that game data survives the way into the save file and back, and that a failed or
 * interrupted save leaves the previous one readable. The fixture gives each test a world with its
 * own data folder, and tests compare either raw file bytes with the fixture save or the printed
 * form of the loaded data. Reasons for failure are read from that world's log.
 */
#include "game/frontend/SaveLoadData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "game/frontend/GameDataPrinter.h"
#include "tests/TestSupport.h"
#include "tests/game/frontend/SaveLoadDataFiles.h"

namespace {

using test::Bytes;
using test::ReadBytes;

GameData Changed() {
    GameData data;
    data.m_PlayerData.PlayerCoins = 250;
    // The added episode makes this save longer than the default one, which the test of shrinking
    // files depends on.
    data.m_EpisodeData.emplace_back(3, false);
    data.m_WeaponData.m_Weapons[1].Weapon[2].unlock = true;
    return data;
}

std::string Printed(const std::optional<GameData>& data) {
    // Data that failed to load prints as a fixed text, so a comparison fails with a readable
    // message instead of dereferencing an empty optional.
    return data ? PrintGameData(*data) : "(nothing)";
}

struct SaveLoadDataTest : ::testing::Test {
    test::TestWorld world;
    // Members are initialised in the order they are declared, so world has to stay above path.
    const std::string path = world.DataDir() + "/Fernwhist.Data";

    bool Logged(engine::LogLevel level, const std::string& start) {
        // rfind() with position 0 can match only at the very start, which makes this a prefix
        // test.
        for (const engine::LogLine& line : world.Log().lines)
            if (line.level == level && line.text.rfind(start, 0) == 0) return true;
        return false;
    }
};

TEST_F(SaveLoadDataTest, TheDefaultDataGoesThroughTheFileAsTheFixtureBytes) {
    EXPECT_FALSE(SaveLoadData::FileCheck());
    ASSERT_TRUE(SaveLoadData::SaveData(GameData()));
    EXPECT_TRUE(SaveLoadData::FileCheck());
    EXPECT_EQ(ReadBytes(path), test::DefaultSaveBytes());
    EXPECT_EQ(Printed(SaveLoadData::LoadData()), PrintGameData(GameData()));
}

// A shorter save after a longer one leaves nothing of the longer behind.
TEST_F(SaveLoadDataTest, EachSaveRewritesTheWholeFile) {
    ASSERT_TRUE(SaveLoadData::SaveData(Changed()));
    EXPECT_EQ(Printed(SaveLoadData::LoadData()), PrintGameData(Changed()));
    ASSERT_TRUE(SaveLoadData::SaveData(GameData()));
    EXPECT_EQ(ReadBytes(path), test::DefaultSaveBytes());
}

TEST_F(SaveLoadDataTest, AMissingFileLoadsAsNothingWithNoFileFound) {
    EXPECT_FALSE(SaveLoadData::LoadData().has_value());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "No File Found"));
}

TEST_F(SaveLoadDataTest, ADamagedFileLoadsAsNothingWithTheReason) {
    for (const test::DamagedSave& damaged : test::DamagedSaves()) {
        SCOPED_TRACE(damaged.name);
        // Lines of earlier cases are dropped, so a match must come from the file written in this
        // round.
        world.Log().lines.clear();
        test::WriteBytes(path, damaged.bytes());
        // FileCheck() reports that a file exists, not that it can be read; even the empty one
        // counts.
        EXPECT_TRUE(SaveLoadData::FileCheck());
        EXPECT_FALSE(SaveLoadData::LoadData().has_value());
        EXPECT_TRUE(
            Logged(engine::LogLevel::Error, "SaveLoadData: cannot load " + path + ": " + damaged.reason))
            << (world.Log().lines.empty() ? "nothing logged" : world.Log().lines.back().text);
    }
}

TEST_F(SaveLoadDataTest, AFullDiskDuringASaveKeepsThePreviousSave) {
    ASSERT_TRUE(SaveLoadData::SaveData(GameData()));
    // Starting from true means the check below can pass only if SaveData() reported the failure.
    bool saved = true;
    {
        test::DiskFull full(512);  // the save needs 1460 bytes
        // The limit ends with this block, so the reads and checks that follow work under normal
        // conditions.
        saved = SaveLoadData::SaveData(Changed());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadBytes(path), test::DefaultSaveBytes());
    EXPECT_TRUE(
        Logged(engine::LogLevel::Error, "SaveLoadData: nothing saved, the previous save file is kept: "));
    // "File too large" is the system's text for a write beyond the size limit, so the log names
    // the real cause.
    EXPECT_NE(world.Log().lines.back().text.find("File too large"), std::string::npos)
        << world.Log().lines.back().text;
    EXPECT_EQ(Printed(SaveLoadData::LoadData()), PrintGameData(GameData()));
}

// A crash part-way through a save leaves a partial new file beside the old one.
TEST_F(SaveLoadDataTest, APartialFileLeftByACrashedSaveChangesNothing) {
    ASSERT_TRUE(SaveLoadData::SaveData(GameData()));
    Bytes partial = test::DefaultSaveBytes();
    partial.resize(300);
    // The load right after this ignores the .tmp file, and the save after that succeeds although
    // the name is already taken.
    test::WriteBytes(path + ".tmp", partial);
    EXPECT_EQ(Printed(SaveLoadData::LoadData()), PrintGameData(GameData()));
    ASSERT_TRUE(SaveLoadData::SaveData(Changed()));
    EXPECT_EQ(Printed(SaveLoadData::LoadData()), PrintGameData(Changed()));
}

TEST_F(SaveLoadDataTest, AWorldWithoutADataFolderHasNoSaveFile) {
    // SaveLoadData works on the current world, which is now this one without a folder; Logged()
    // still searches the log of the fixture's world.
    engine::World bare;  // current until the end of the test
    EXPECT_EQ(SaveLoadData::Path(), "");
    EXPECT_FALSE(SaveLoadData::SaveData(GameData()));
    EXPECT_TRUE(Logged(engine::LogLevel::Error,
                       "SaveLoadData: nothing saved, the previous save file is kept: there "
                       "is no persistent data folder"));
    EXPECT_FALSE(SaveLoadData::FileCheck());
    EXPECT_FALSE(SaveLoadData::LoadData().has_value());
}

}  // namespace
