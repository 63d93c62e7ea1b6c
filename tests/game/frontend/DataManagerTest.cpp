/*
 * Checks the game's saved data through three views that have to agree: the data in memory, the
 * file on disk and the log. Loading a scene with a DataManager makes it read the save file or,
 * without one, save the default; the tests then change the data and read the file back on their
 * own. Tests about start-up put their file in place before the scene is loaded, while those on the
 * fixture begin after a clean first start with an emptied log. Whole data sets are compared as
 * printed text, and files that must not change are compared byte by byte.
 */
#include "game/frontend/DataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/TextField.h"
#include "game/frontend/GameDataPrinter.h"
#include "game/frontend/SaveLoadData.h"
#include "tests/TestSupport.h"
#include "tests/game/frontend/SaveLoadDataFiles.h"

namespace {

using test::Bytes;
using test::ReadBytes;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The text field starts as "?", so a balance written to it cannot be mistaken for the starting
// text.
const char* kMenu = R"(
scene: Menu
objects:
  - name: Data
    components: [{type: DataManager}]
  - name: Coins
    components: [{type: TextField, text: "?"}]
)";

// The second DataManager sits on an object of another name, so the test can look for that object
// and find it gone.
const char* kLevel = R"(
scene: Level
objects:
  - name: LateData
    components: [{type: DataManager}]
)";

// The path lies in the data folder of the given world, so a test can write a file here before it
// loads a scene and so play the part of an earlier run.
std::string SavePath(const test::TestWorld& world) {
    return world.DataDir() + "/Fernwhist.Data";
}

// Lines of the log that read exactly `text`.
size_t Lines(test::TestWorld& world, const std::string& text) {
    return static_cast<size_t>(std::count_if(world.Log().lines.begin(), world.Log().lines.end(),
                                             [&](const engine::LogLine& line) { return line.text == text; }));
}

// rfind with position 0 can match only at the start of the line, which makes this a prefix test.
// It suits messages whose end varies, such as those that go on with a reason.
bool LoggedStart(test::TestWorld& world, engine::LogLevel level, const std::string& start) {
    return std::any_of(world.Log().lines.begin(), world.Log().lines.end(), [&](const engine::LogLine& line) {
        return line.level == level && line.text.rfind(start, 0) == 0;
    });
}

// Reads the file directly instead of asking the DataManager, so it shows what was really saved. A
// failed read marks the test as failed and returns default data, which lets the caller carry on
// without touching a missing value.
GameData Saved(const test::TestWorld& world) {
    engine::nrbf::Result<GameData> saved = SaveLoadData::ReadFile(SavePath(world));
    EXPECT_TRUE(saved.Ok()) << saved.ErrorMessage();
    return saved ? saved.Value() : GameData();
}

struct DataManagerTest : ::testing::Test {
    test::TestWorld world;
    DataManager* data = nullptr;

    // The ASSERT macros return from the function they are in, which a constructor does not allow,
    // so the preparation is done in SetUp. There is no save file yet, so loading the menu also
    // writes the default one.
    void SetUp() override {
        world.LoadSceneText(kMenu, "Menu");
        data = DataManager::Instance();
        ASSERT_NE(data, nullptr);
        // Drop the lines of the start-up, so that later counts and empty-log checks see just what
        // the test itself caused.
        world.Log().lines.clear();
    }
    std::string Printed() const { return PrintGameData(data->Data); }
    bool Warned(const std::string& text) { return LoggedStart(world, engine::LogLevel::Warning, text); }
};

// Plays two runs of the game. The first world is destroyed at the end of its block before the
// second is made, so nothing but the copied bytes passes from one run to the next.
TEST(DataManagerRunsTest, AFreshInstallationSavesTheDefaultAndTheNextRunLoadsIt) {
    Bytes saved;
    {
        test::TestWorld first;
        first.LoadSceneText(kMenu, "Menu");
        EXPECT_EQ(Lines(first, "Default"), 1u);
        EXPECT_EQ(Lines(first, "Load From file"), 0u);
        EXPECT_EQ(ReadBytes(SavePath(first)), test::DefaultSaveBytes());
        // Both calls save by themselves, so the file read two lines below already holds the 40
        // coins and the unlocked levels without a call to Save.
        DataManager::Instance()->SetCoins(40);
        DataManager::Instance()->UnlockAllLevels(0);
        saved = ReadBytes(SavePath(first));
    }
    test::TestWorld next;
    test::WriteBytes(SavePath(next), saved);  // the next run finds the file where the first left it
    next.LoadSceneText(kMenu, "Menu");
    EXPECT_EQ(Lines(next, "Load From file"), 1u);
    EXPECT_EQ(Lines(next, "Default"), 0u);
    GameData expected;
    expected.m_PlayerData.PlayerCoins = 40;
    for (LevelData& level : expected.m_EpisodeData[0].m_LevelData) level.Unlock = true;
    EXPECT_EQ(PrintGameData(DataManager::Instance()->Data), PrintGameData(expected));
    EXPECT_EQ(ReadBytes(SavePath(next)), saved) << "loading does not write";
}

TEST_F(DataManagerTest, ALaterInstanceRemovesItsObjectAndTheFirstKeepsItsData) {
    data->SetCoins(7);
    world.LoadSceneText(kLevel, "Level");
    // The frame lets the removal of the later object finish before the objects are counted.
    world.Frames(1);
    EXPECT_EQ(engine::GameObject::Find("LateData"), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<DataManager>().size(), 1u);
    EXPECT_EQ(DataManager::Instance(), data);
    EXPECT_EQ(data->GetCoins(), 7);
    // The first instance lives in the persistent scene, which is why it outlasts the change from
    // Menu to Level with its 7 coins.
    EXPECT_EQ(data->gameObject()->GetScene(), world.World().PersistentScene());
    EXPECT_EQ(Lines(world, "Load From file") + Lines(world, "Default"), 0u) << "the later one never loads";
    EXPECT_EQ(Saved(world).m_PlayerData.PlayerCoins, 7);
}

TEST_F(DataManagerTest, SetCoinsAddsShowsTheBalanceAndSaves) {
    auto* text = engine::GameObject::Find("Coins")->GetComponent<engine::TextField>();
    data->SetCoins(30, text);
    EXPECT_EQ(text->text, "X30");
    EXPECT_EQ(Saved(world).m_PlayerData.PlayerCoins, 30);
    // The amount is added to the balance, not put in its place: 30 and -5 give 25. Without a text
    // field the old "X30" stays on display, but the file is still written.
    data->SetCoins(-5);
    EXPECT_EQ(text->text, "X30") << "no text field given";
    EXPECT_EQ(data->GetCoins(), 25);
    EXPECT_EQ(Saved(world).m_PlayerData.PlayerCoins, 25) << "saved without a text field";
}

TEST_F(DataManagerTest, SetCoinsSaturatesAtThe32BitRange) {
    struct Case {
        int start, add, balance;
        bool warned;
    };
    // A sum outside the int range stops at the nearer end and warns: kMax - 1 plus 5 would be 4
    // too high and becomes kMax. kMax plus kMin is -1, which fits, so large amounts alone do not
    // cause a warning.
    const Case cases[] = {
        {kMax - 1, 5, kMax, true}, {kMax, kMax, kMax, true}, {kMin + 1, -5, kMin, true},
        {kMin, kMin, kMin, true},  {kMax, kMin, -1, false},  {10, -20, -10, false},
    };
    auto* text = engine::GameObject::Find("Coins")->GetComponent<engine::TextField>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        world.Log().lines.clear();
        // The starting balance is set in memory directly, because reaching it through SetCoins
        // would add to the previous case's balance.
        data->Data.m_PlayerData.PlayerCoins = c.start;
        data->SetCoins(c.add, text);
        EXPECT_EQ(data->GetCoins(), c.balance);
        EXPECT_EQ(Saved(world).m_PlayerData.PlayerCoins, c.balance);
        EXPECT_EQ(text->text, "X" + std::to_string(c.balance));
        EXPECT_EQ(Warned("DataManager.SetCoins: "), c.warned);
    }
}

TEST_F(DataManagerTest, UnlockAllWeaponsUnlocksEveryWeaponInTheFile) {
    data->UnlockAllWeapons();
    const GameData saved = Saved(world);
    // The sizes are checked first, since the loops below would pass on empty lists without testing
    // anything.
    ASSERT_EQ(saved.m_WeaponData.m_Weapons.size(), 2u);
    for (const WeaponCategoriesData& category : saved.m_WeaponData.m_Weapons) {
        ASSERT_EQ(category.Weapon.size(), 5u);
        for (const WeaponSelectionData& weapon : category.Weapon) EXPECT_TRUE(weapon.unlock);
    }
    // Memory and file must agree, so an unlock made in just one of them fails here.
    EXPECT_EQ(Printed(), PrintGameData(saved));
}

TEST_F(DataManagerTest, UnlockAllLevelsUnlocksAnExistingEpisodeInTheFile) {
    // The default data has a single episode, number 0, so these are one past the end, below the
    // start and far outside. Each is refused with a warning and leaves the file byte for byte as
    // it was.
    for (int episode : {1, -1, kMax}) {
        SCOPED_TRACE(episode);
        data->UnlockAllLevels(episode);
        EXPECT_TRUE(Warned("DataManager.UnlockAllLevels: episode " + std::to_string(episode) +
                           " does not exist (valid: 0 to 0)"));
        EXPECT_EQ(ReadBytes(SavePath(world)), test::DefaultSaveBytes());
    }
    data->UnlockAllLevels(0);
    const GameData saved = Saved(world);
    ASSERT_EQ(saved.m_EpisodeData[0].m_LevelData.size(), 10u);
    for (const LevelData& level : saved.m_EpisodeData[0].m_LevelData) EXPECT_TRUE(level.Unlock);
    EXPECT_EQ(Printed(), PrintGameData(saved));
}

TEST_F(DataManagerTest, LevelIsUnlockIsFalseForLevelsThatDoNotExist) {
    struct Case {
        int episode, level;
        bool unlocked;
        const char* warning;  // nullptr: none
    };
    // Levels 1 and 9 exist but are locked, while 10 and -1 do not exist. The answer is false for
    // both kinds, so the log is what tells them apart: a locked level is an ordinary answer and
    // logs nothing.
    const Case cases[] = {
        {0, 0, true, nullptr},
        {0, 1, false, nullptr},
        {0, 9, false, nullptr},
        {0, 10, false, "DataManager.LevelIsUnlock: episode 0: level 10 does not exist (valid: 0 to 9)"},
        {0, -1, false, "DataManager.LevelIsUnlock: episode 0: level -1 does not exist (valid: 0 to 9)"},
        {1, 0, false, "DataManager.LevelIsUnlock: episode 1 does not exist (valid: 0 to 0)"},
        {kMin, 0, false, "DataManager.LevelIsUnlock: episode -2147483648 does not exist (valid: 0 to 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.episode) + ", " + std::to_string(c.level));
        world.Log().lines.clear();
        EXPECT_EQ(data->LevelIsUnlock(c.episode, c.level), c.unlocked);
        if (c.warning)
            EXPECT_EQ(Lines(world, c.warning), 1u);
        else
            EXPECT_TRUE(world.Log().lines.empty()) << world.Log().lines[0].text;
    }
}

TEST_F(DataManagerTest, CurrentLevelSceneIsEmptyWhenTheCurrentLevelDoesNotExist) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> change;
        const char* scene;
        const char* warning;  // nullptr: none
    };
    // Levels count from 0 but the scene names from 1, so level 9 gives Level10. For an empty list
    // the warning says that there are none, as there is no valid range to name.
    const std::vector<Case> cases = {
        {"the first level", [](GameData&) {}, "Level1", nullptr},
        {"the last level", [](GameData& d) { d.CurrentLevel = 9; }, "Level10", nullptr},
        {"past the last level", [](GameData& d) { d.CurrentLevel = 10; }, "",
         "DataManager.CurrentLevelScene: episode 0: level 10 does not exist (valid: 0 to 9)"},
        {"a negative episode", [](GameData& d) { d.CurrentEpisode = -1; }, "",
         "DataManager.CurrentLevelScene: episode -1 does not exist (valid: 0 to 0)"},
        {"an episode of no levels", [](GameData& d) { d.m_EpisodeData[0] = EpisodeData(0); }, "",
         "DataManager.CurrentLevelScene: episode 0: level 0 does not exist (there are none)"},
        {"no episodes", [](GameData& d) { d.m_EpisodeData.clear(); }, "",
         "DataManager.CurrentLevelScene: episode 0 does not exist (there are none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Log().lines.clear();
        // Start from the default again, because some cases remove levels or whole episodes.
        data->Data = GameData();
        c.change(data->Data);
        EXPECT_EQ(data->CurrentLevelScene(), c.scene);
        if (c.warning)
            EXPECT_EQ(Lines(world, c.warning), 1u);
        else
            EXPECT_TRUE(world.Log().lines.empty()) << world.Log().lines[0].text;
    }
}

TEST_F(DataManagerTest, UnlockNextLevelUnlocksInMemoryOnlyAndNotPastTheLast) {
    struct Case {
        int current;
        int unlocked;  // the level unlocked, -1: none
    };
    // The level after the current one is unlocked, so 8 gives 9 and -1 gives 0. From 9 the next
    // would be 10, which does not exist; from -3 it would be -2. kMax has no next int at all and
    // must also unlock nothing.
    const Case cases[] = {{0, 1}, {4, 5}, {8, 9}, {-1, 0}, {9, -1}, {kMax, -1}, {-3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        world.Log().lines.clear();
        data->Data = GameData();
        // Level 0 is unlocked in the default data, so it is locked first; otherwise the case that
        // goes from -1 to 0 would change nothing that could be seen.
        data->Data.m_EpisodeData[0].m_LevelData[0].Unlock = false;
        data->Data.CurrentLevel = c.current;
        // The expected data is a copy of the current data with at most one flag changed, so
        // unlocking a further level would fail the comparison too.
        GameData expected = data->Data;
        if (c.unlocked >= 0) expected.m_EpisodeData[0].m_LevelData[c.unlocked].Unlock = true;
        data->UnlockNextLevel();
        EXPECT_EQ(Printed(), PrintGameData(expected));
        EXPECT_EQ(Warned("DataManager.UnlockNextLevel: episode 0: level "), c.unlocked < 0);
        EXPECT_EQ(ReadBytes(SavePath(world)), test::DefaultSaveBytes()) << "not saved";
    }
}

TEST_F(DataManagerTest, AFailedSaveKeepsTheChangeInMemoryAndThePreviousFile) {
    {
        // The limit holds until the end of this block, so the later Save has room and can write
        // the coins that stayed in memory.
        test::DiskFull full(512);  // the save needs 1460 bytes
        data->SetCoins(10);
    }
    EXPECT_EQ(data->GetCoins(), 10) << "not replaced by the older file";
    EXPECT_EQ(ReadBytes(SavePath(world)), test::DefaultSaveBytes());
    EXPECT_TRUE(LoggedStart(world, engine::LogLevel::Error, "SaveLoadData: nothing saved"));
    data->Save();
    EXPECT_EQ(Saved(world).m_PlayerData.PlayerCoins, 10) << "saved once there is room";
}

TEST_F(DataManagerTest, LoadReadsTheFileAndKeepsTheDataWhenItCannotBeRead) {
    GameData changed;
    changed.CurrentLevel = 3;
    // This writes the file behind the DataManager's back, so its memory still holds the default
    // until Load is called.
    ASSERT_TRUE(SaveLoadData::SaveData(changed));
    data->Load();
    EXPECT_EQ(Printed(), PrintGameData(changed));

    // Three bytes are no valid save. Load has to report that and leave level 3 in memory, not fall
    // back to the default as a first start does.
    test::WriteBytes(SavePath(world), Bytes{1, 2, 3});
    data->Load();
    EXPECT_EQ(Printed(), PrintGameData(changed));
    EXPECT_TRUE(LoggedStart(world, engine::LogLevel::Error, "SaveLoadData: cannot load "));
    EXPECT_TRUE(Warned("DataManager: the data in memory is kept"));
}

TEST_F(DataManagerTest, SceneControlsReachTheOperationsByName) {
    const engine::TypeInfo* type = engine::Registry::Global().Find("DataManager");
    ASSERT_NE(type, nullptr);
    // FindOperation returns the operation together with the type that owns it, and FromObject
    // turns the object into the pointer that this type expects. An ASSERT in here leaves the
    // lambda, not the test.
    const auto call = [&](const char* name, engine::Value argument) {
        auto [owner, operation] = type->FindOperation(name);
        ASSERT_NE(operation, nullptr) << name;
        operation->invoke(owner->FromObject(data), engine::CallArg{std::move(argument), {}});
    };
    call("SetCoins", engine::Value::Int(12));
    call("UnlockAllLevels", engine::Value::Int(0));
    call("UnlockAllWeapons", engine::Value());
    const GameData saved = Saved(world);
    EXPECT_EQ(saved.m_PlayerData.PlayerCoins, 12);
    // The last level and the last weapon of the second category are read from the file, so an
    // unlock that stopped early would be noticed.
    EXPECT_TRUE(saved.m_EpisodeData[0].m_LevelData[9].Unlock);
    EXPECT_TRUE(saved.m_WeaponData.m_Weapons[1].Weapon[4].unlock);
}

// Run dumps and the type reference show the data field by field; scene files cannot set it.
TEST_F(DataManagerTest, DataIsRunTimeStateShownFieldByField) {
    data->SetCoins(25);
    auto [owner, field] = engine::Registry::Global().Find("DataManager")->FindField("Data");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->runtime);
    EXPECT_EQ(field->typeName(), "GameData");
    const engine::Value shown = field->get(owner->FromObject(data));
    EXPECT_EQ(shown.Entries().front().first, "m_PlayerData");
    EXPECT_EQ(shown.Find("m_PlayerData")->Find("PlayerCoins")->AsInt(), 25);
    const auto& levels = shown.Find("m_EpisodeData")->Items().at(0).Find("m_LevelData")->Items();
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_EQ(levels[9].Find("LevelSceneName")->Text(), "Level10");
    EXPECT_FALSE(levels[9].Find("Unlock")->AsBool());

    // TryLoadSceneText hands the errors back, so the refusal can be examined here. Data is marked
    // as run-time state, and a scene that sets it must be turned down with a message that says so.
    const auto errors = world.TryLoadSceneText(R"(
scene: Set
objects:
  - name: Other
    components: [{type: DataManager, Data: {CurrentLevel: 3}}]
)",
                                               "Set");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("run-time"), std::string::npos) << errors[0];
}

TEST(DataManagerDamagedFileTest, AnUnreadableFileIsKeptAsCorruptAndTheDefaultIsSaved) {
    for (const test::DamagedSave& damaged : test::DamagedSaves()) {
        SCOPED_TRACE(damaged.name);
        test::TestWorld world;
        const std::string path = SavePath(world);
        const Bytes bytes = damaged.bytes();
        test::WriteBytes(path, bytes);
        // The older copy must be overwritten, since the test expects the new damaged bytes under
        // this name. The copy has to be made before the default is saved, or those bytes would be
        // lost.
        test::WriteBytes(path + ".corrupt", Bytes{'o', 'l', 'd'});  // from an earlier damage
        world.LoadSceneText(kMenu, "Menu");
        EXPECT_TRUE(ReadBytes(path + ".corrupt") == bytes) << "the damaged file is kept as it was";
        EXPECT_EQ(ReadBytes(path), test::DefaultSaveBytes());
        EXPECT_EQ(PrintGameData(DataManager::Instance()->Data), PrintGameData(GameData()));
        EXPECT_TRUE(LoggedStart(world, engine::LogLevel::Error,
                                "SaveLoadData: cannot load " + path + ": " + damaged.reason));
        EXPECT_EQ(Lines(world, "DataManager: the unreadable save file is kept as " + path +
                                   ".corrupt; starting from the default data"),
                  1u);
        EXPECT_EQ(Lines(world, "Default"), 1u);
        EXPECT_EQ(Lines(world, "Load From file"), 0u);
    }
}

// A file that cannot even be copied aside is left in place: the default data is not saved over it.
TEST(DataManagerDamagedFileTest, AFileThatCannotBeKeptIsNotReplaced) {
    test::TestWorld world;
    const std::string path = SavePath(world);
    // A folder under the name of the save file makes both the reading and the copying fail. The
    // game still starts with the default data in memory, but the folder must remain.
    std::filesystem::create_directory(path);
    world.LoadSceneText(kMenu, "Menu");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(
        LoggedStart(world, engine::LogLevel::Error, "SaveLoadData: cannot load " + path + ": it is a folder"));
    EXPECT_TRUE(LoggedStart(world, engine::LogLevel::Error, "DataManager: cannot copy " + path));
    EXPECT_EQ(Lines(world, "Default"), 1u);
    EXPECT_EQ(PrintGameData(DataManager::Instance()->Data), PrintGameData(GameData()));
}

}  // namespace
