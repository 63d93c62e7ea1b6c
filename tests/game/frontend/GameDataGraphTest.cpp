/*
 * Tests the way between save bytes and GameData in both directions, with the NRBF object graph as
 * the middle step. A stored default save anchors the tests: it must parse to the graph that
 * GameDataToGraph builds, and WriteGameData must reproduce it byte for byte. The other tests start
 * from that file or from GameData(), change the bytes, the graph or the data, and check what comes
 * back. The error text shows which stage refused the input: a file offset for malformed records, a
 * member path or a note on the root for a well-formed graph of the wrong shape.
 */
#include "game/frontend/GameDataGraph.h"

#include "engine/nrbf/GraphPrinter.h"
#include "engine/nrbf/GraphReader.h"
#include "engine/nrbf/GraphWriter.h"
#include "game/frontend/GameDataPrinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace engine::nrbf {
// GoogleTest finds PrintTo by argument-dependent lookup, so this overload has to sit in the
// namespace of Graph for a failed EXPECT_EQ to print graphs readably.
void PrintTo(const Graph& graph, std::ostream* out);
}  // namespace engine::nrbf

// Stays outside the unnamed namespace, next to GameData in the global one, so that the same lookup
// finds it. The leading newline starts the multi-line dump on a line of its own.
void PrintTo(const GameData& data, std::ostream* out) {
    *out << "\n" << PrintGameData(data);
}

namespace {

using engine::nrbf::ArrayObject;
using engine::nrbf::ClassObject;
using engine::nrbf::Graph;
using engine::nrbf::Primitive;
using engine::nrbf::Result;
using engine::nrbf::Value;
using ::testing::StartsWith;
using Bytes = std::vector<std::uint8_t>;

// Loads the file afresh on each call, so callers may change their copy. A file that can't be
// opened yields no bytes and shows up as a failed size check; the check is an EXPECT because
// ASSERT macros can't be used in a function that returns a value.
Bytes Fixture() {
    std::ifstream file(FW_SOURCE_DIR "/tests/fixtures/save/default-gamedata.bin", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    Bytes bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), 1460u);
    return bytes;
}

// For input that should be valid. An error is recorded as a test failure with its message, and a
// default GameData is returned so the caller can go on; the test fails even where the default
// happens to equal the expected value.
GameData MustRead(const Bytes& bytes) {
    Result<GameData> data = ReadGameData(bytes);
    if (!data) ADD_FAILURE() << data.ErrorMessage();
    return data ? data.Value() : GameData();
}

// Walks from the root through the named members, as in {"m_WeaponData"}; an empty path gives the
// root itself. Each step must hold a class record, as the results are dereferenced unchecked, so a
// path can't lead through an array. The reference points into the graph and changes made through
// it are changes to the graph.
ClassObject& Member(Graph& graph, std::initializer_list<const char*> path) {
    Value* value = &graph.Root();
    for (const char* name : path) value = value->AsClass()->Get(name);
    return *value->AsClass();
}

// Checks the two stages apart: the parsed graph against the built one, then the typed reader on
// the same bytes. If only the second fails, the fault lies in the step from graph to GameData.
TEST(GameDataGraphTest, TheFixtureIsTheDefaultGraph) {
    Result<Graph> graph = engine::nrbf::ReadGraph(Fixture());
    ASSERT_TRUE(graph.Ok()) << graph.ErrorMessage();
    EXPECT_EQ(graph.Value(), GameDataToGraph(GameData()));
    EXPECT_EQ(MustRead(Fixture()), GameData());
}

// Stricter than comparing graphs, since the order of records and the object ids must match too.
TEST(GameDataGraphTest, WritesTheDefaultAsTheFixtureByteForByte) {
    EXPECT_EQ(WriteGameData(GameData()), Fixture());
}

TEST(GameDataGraphTest, ChangedDataSurvivesARoundTrip) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> change;
    };
    const std::vector<Case> cases = {
        {"coins", [](GameData& d) { d.m_PlayerData.PlayerCoins = 123456; }},
        {"negative and extreme numbers",
         [](GameData& d) {
             d.CurrentLevel = -1;
             d.CurrentEpisode = 2147483647;
             // Written as a subtraction because 2147483648 doesn't fit an int, so the lowest value
             // can't be a plain negated literal.
             d.m_CharacterData.CurrentCharacter = -2147483647 - 1;
             d.m_WeaponData.CurrentRangedWeapon = 4;
         }},
        {"unlocks flipped",
         [](GameData& d) {
             d.m_EpisodeData[0].m_LevelData[0].Unlock = false;
             d.m_EpisodeData[0].m_LevelData[9].Unlock = true;
             d.m_EpisodeData[0].Unlock = false;
             d.m_WeaponData.m_Weapons[1].Weapon[4].unlock = true;
         }},
        {"non-ASCII level name",
         [](GameData& d) {
             // Mixes two-byte and four-byte UTF-8 characters: 12 characters take 17 bytes, so a
             // length counted in characters would cut the name short.
             d.m_EpisodeData[0].m_LevelData[2].LevelSceneName = "Niveau \xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\xB2";
         }},
        {"names that repeat and differ",
         [](GameData& d) {
             // Level 0 is already called "Level1", so the name now occurs twice among the levels
             // and once among the weapons, which exercises string sharing across classes.
             d.m_EpisodeData[0].m_LevelData[1].LevelSceneName = "Level1";
             d.m_WeaponData.m_Weapons[0].Weapon[2].Name = "Level1";
             d.m_WeaponData.m_Weapons[1].Weapon[0].Name = "";
         }},
        {"another episode with another level count",
         [](GameData& d) { d.m_EpisodeData.emplace_back(3, false); }},
        {"episode of no levels", [](GameData& d) { d.m_EpisodeData[0] = EpisodeData(0, true); }},
        {"no episodes and no weapons",
         [](GameData& d) {
             d.m_EpisodeData.clear();
             d.m_WeaponData.m_Weapons.clear();
         }},
        {"level count unlike the levels", [](GameData& d) { d.m_EpisodeData[0].EpisodeTotalLevel = 12; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData data;
        c.change(data);
        // Guards against a change that leaves the defaults as they were, which would make the
        // round trip prove nothing new.
        ASSERT_NE(data, GameData());
        EXPECT_EQ(MustRead(WriteGameData(data)), data);
    }
}

// Strings are shared where their texts are equal, so a repeated name is written once.
TEST(GameDataGraphTest, EqualNamesShareOneString) {
    Graph graph = GameDataToGraph(GameData());
    ClassObject& weapons = Member(graph, {"m_WeaponData"});
    const auto& categories = weapons.Get("m_Weapons")->AsArray()->elements;
    // The two weapons lie in different categories, so sharing has to work across the whole graph
    // and not just within one array.
    const Value* first =
        categories[0].AsClass()->Get("Weapon")->AsArray()->elements[0].AsClass()->Get("Name");
    const Value* last = categories[1].AsClass()->Get("Weapon")->AsArray()->elements[4].AsClass()->Get("Name");
    EXPECT_EQ(first->AsString(), last->AsString());
}

// Nulls are allowed by the format: a record reads as its defaults, an array as empty, a string as "".
TEST(GameDataGraphTest, NullsReadAsDefaultsOrEmpty) {
    // `damage` nulls one value in the graph, and `expect` makes the matching change to a copy of
    // the data the graph was built from.
    struct Case {
        const char* name;
        std::function<void(Graph&)> damage;
        std::function<void(GameData&)> expect;
    };
    const std::vector<Case> cases = {
        {"player data", [](Graph& g) { *g.Root().AsClass()->Get("m_PlayerData") = Value(); },
         [](GameData& d) { d.m_PlayerData = PlayerData(0); }},
        {"weapon data", [](Graph& g) { *g.Root().AsClass()->Get("m_WeaponData") = Value(); },
         [](GameData& d) { d.m_WeaponData = WeaponData(); }},
        {"episode array", [](Graph& g) { *g.Root().AsClass()->Get("m_EpisodeData") = Value(); },
         [](GameData& d) { d.m_EpisodeData.clear(); }},
        {"an episode",
         [](Graph& g) { g.Root().AsClass()->Get("m_EpisodeData")->AsArray()->elements[0] = Value(); },
         [](GameData& d) { d.m_EpisodeData[0] = EpisodeData(); }},
        {"a level",
         [](Graph& g) {
             ClassObject& episode =
                 *g.Root().AsClass()->Get("m_EpisodeData")->AsArray()->elements[0].AsClass();
             episode.Get("m_LevelData")->AsArray()->elements[0] = Value();
         },
         [](GameData& d) { d.m_EpisodeData[0].m_LevelData[0] = LevelData("", false); }},
        {"a weapon's name",
         [](Graph& g) {
             ClassObject& category =
                 *Member(g, {"m_WeaponData"}).Get("m_Weapons")->AsArray()->elements[1].AsClass();
             *category.Get("Weapon")->AsArray()->elements[3].AsClass()->Get("Name") = Value();
         },
         [](GameData& d) { d.m_WeaponData.m_Weapons[1].Weapon[3].Name = ""; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameData changed;  // the defaults differ from the null value wherever possible
        // With 5 coins, for example, a null that had no effect would read back as 5 and not as the
        // expected 0.
        changed.m_PlayerData.PlayerCoins = 5;
        changed.m_WeaponData.CurrentHeavyWeapon = 3;
        changed.m_EpisodeData[0].Unlock = false;
        Graph graph = GameDataToGraph(changed);
        c.damage(graph);
        // Starting from the changed data also checks that a null leaves its neighbours alone:
        // nulling the player record must not reset CurrentHeavyWeapon from 3.
        GameData expected = changed;
        c.expect(expected);
        EXPECT_EQ(MustRead(engine::nrbf::WriteGraph(graph)), expected);
    }
}

struct Damage {
    const char* name;
    // A function rather than ready bytes, so that it runs inside the loop's SCOPED_TRACE and a
    // failed check in Fixture or Patched is reported with the case name.
    std::function<Bytes()> bytes;
    const char* error;  // the start of the message
};

// The fixture with the byte at `offset` (which must hold `was`) replaced.
Bytes Patched(std::size_t offset, std::uint8_t was, std::uint8_t now) {
    // The `was` check catches a fixture whose layout has shifted, where the patch would hit some
    // other field. at() throws on an offset past the end, so the unchecked write below stays in
    // range.
    Bytes bytes = Fixture();
    EXPECT_EQ(bytes.at(offset), was) << "offset " << offset;
    bytes[offset] = now;
    return bytes;
}

// The default graph, changed before it is written.
Bytes Edited(const std::function<void(Graph&)>& edit) {
    // The result is a properly written file, so what fails is the step from graph to GameData, not
    // the parsing of records.
    Graph graph = GameDataToGraph(GameData());
    edit(graph);
    return engine::nrbf::WriteGraph(graph);
}

TEST(GameDataGraphTest, DamagedFilesGiveNoDataAndTheReason) {
    // The Patched cases rely on the byte layout. Integers are little-endian, so 0x68 is the top
    // byte of the count at 0x65: 0x7F there turns 6 into 0x7F000006, or 2130706438. String lengths
    // use seven bits per byte with the top bit meaning "more follows": 0xFF at 0x420 pulls in the
    // next byte, the "L" (0x4C) of the text, giving 127 + 76 * 128 = 9855. The root id starts at
    // offset 1, so changing it makes another existing object the root.
    const std::vector<Damage> cases = {
        {"root record type unknown", [] { return Patched(0x57, 0x05, 0x63); },
         "offset 0x57: top level: unknown record type 0x63"},
        {"PlayerData record flipped to a null", [] { return Patched(0x127, 0x05, 0x0A); },
         "offset 0x127: top level: ObjectNull outside any object"},
        {"BinaryArray flipped to a primitive array", [] { return Patched(0x212, 0x07, 0x0F); },
         "offset 0x21B: ArraySinglePrimitive: primitive type 0 is invalid"},
        {"member count oversized", [] { return Patched(0x68, 0x00, 0x7F); },
         "offset 0x65: ClassWithMembersAndTypes: member count 2130706438 exceeds the 1355 bytes left"},
        {"level array length oversized", [] { return Patched(0x329, 0x00, 0x10); },
         "offset 0x326: BinaryArray: length 268435466 exceeds the 635 bytes left"},
        {"string length oversized", [] { return Patched(0x420, 0x06, 0xFF); },
         "offset 0x420: BinaryObjectString: value: length 9855 exceeds the 402 bytes left"},
        {"reference to a missing object", [] { return Patched(0x10C, 0x03, 0x63); },
         "offset 0x10B: MemberReference: id 99 never appears"},
        {"metadata of an object not yet read", [] { return Patched(0x313, 0x09, 0x2C); },
         "offset 0x313: ClassWithId: metadata id 44 is no class read before it"},
        {"cycle: PlayerData is the root", [] { return Patched(0x10C, 0x03, 0x01); },
         "GameData.m_PlayerData: expected a PlayerData, found class GameData"},
        {"another root type", [] { return Patched(0x01, 0x01, 0x03); },
         "the root is class PlayerData, not a GameData"},
        {"a string root", [] { return Patched(0x01, 0x01, 0x22); },
         "the root is string \"Level1\", not a GameData"},
        {"an array root", [] { return Patched(0x01, 0x01, 0x06); },
         "the root is array of 1 Class EpisodeData, not a GameData"},
        {"bytes after MessageEnd",
         [] {
             // The fixture's 1460 bytes end at offset 0x5B4, which is where the extra byte lands
             // and what the error reports.
             Bytes bytes = Fixture();
             bytes.push_back(0);
             return bytes;
         },
         "offset 0x5B4: top level: 1 bytes after MessageEnd"},
        {"missing member",
         [] {
             return Edited([](Graph& g) {
                 // Index 4 follows the order in which the members are written, where CurrentLevel
                 // comes after CurrentEpisode.
                 g.Root().AsClass()->members.erase(g.Root().AsClass()->members.begin() + 4);
             });
         },
         "GameData: GameData has no member CurrentLevel"},
        {"coins as a string",
         [] {
             return Edited([](Graph& g) {
                 ClassObject& player = Member(g, {"m_PlayerData"});
                 // Name, type and value are replaced together, so the declared type agrees with
                 // the value and the file still parses; only the expected Int32 is missing.
                 player.members[0] = {"PlayerCoins", engine::nrbf::TypeInfo::String(), g.NewString("12")};
             });
         },
         "GameData.m_PlayerData.PlayerCoins: expected an Int32, found string \"12\""},
        {"coins as an Int64",
         [] {
             return Edited([](Graph& g) {
                 ClassObject& player = Member(g, {"m_PlayerData"});
                 player.members[0] = {"PlayerCoins",
                                      engine::nrbf::TypeInfo::Of(engine::nrbf::PrimitiveType::Int64),
                                      Primitive(std::int64_t{12})};
             });
         },
         "GameData.m_PlayerData.PlayerCoins: expected an Int32, found Int64 12"},
        {"unlock as an Int32",
         [] {
             return Edited([](Graph& g) {
                 ClassObject& episode =
                     *g.Root().AsClass()->Get("m_EpisodeData")->AsArray()->elements[0].AsClass();
                 ClassObject& level = *episode.Get("m_LevelData")->AsArray()->elements[7].AsClass();
                 level.members[1] = {"Unlock", engine::nrbf::TypeInfo::Of(engine::nrbf::PrimitiveType::Int32),
                                     Primitive(1)};
             });
         },
         "GameData.m_EpisodeData[0].m_LevelData[7].Unlock: expected a Boolean, found Int32 1"},
        {"level name as a number",
         [] {
             return Edited([](Graph& g) {
                 ClassObject& episode =
                     *g.Root().AsClass()->Get("m_EpisodeData")->AsArray()->elements[0].AsClass();
                 ClassObject& level = *episode.Get("m_LevelData")->AsArray()->elements[0].AsClass();
                 // Declared as Object, a member may legally hold a boxed number, so the mismatch
                 // is left for the GameData reader to find.
                 level.members[0] = {"LevelSceneName", engine::nrbf::TypeInfo::Object(), Primitive(1)};
             });
         },
         "GameData.m_EpisodeData[0].m_LevelData[0].LevelSceneName: expected a string, found Int32 1"},
        {"a record of another class",
         [] {
             return Edited(
                 [](Graph& g) { *g.Root().AsClass()->Get("m_PlayerData") = Member(g, {"m_CharacterData"}); });
         },
         "GameData.m_PlayerData: expected a PlayerData, found class CharacterData"},
        {"a record where an array belongs",
         [] {
             return Edited(
                 [](Graph& g) { *g.Root().AsClass()->Get("m_EpisodeData") = Member(g, {"m_PlayerData"}); });
         },
         "GameData.m_EpisodeData: expected an array of EpisodeData, found class PlayerData"},
        {"an array where a record belongs",
         [] {
             return Edited([](Graph& g) {
                 *g.Root().AsClass()->Get("m_WeaponData") = *g.Root().AsClass()->Get("m_EpisodeData");
             });
         },
         "GameData.m_WeaponData: expected a WeaponData, found array of 1 Class EpisodeData"},
        {"a weapon that is a level",
         [] {
             return Edited([](Graph& g) {
                 ClassObject& weapons = Member(g, {"m_WeaponData"});
                 ClassObject& category = *weapons.Get("m_Weapons")->AsArray()->elements[0].AsClass();
                 ClassObject& episode =
                     *g.Root().AsClass()->Get("m_EpisodeData")->AsArray()->elements[0].AsClass();
                 // Puts the existing level into the weapon array as well, which shows that
                 // elements are checked one by one: the error names index 2, after two good
                 // weapons.
                 category.Get("Weapon")->AsArray()->elements[2] =
                     episode.Get("m_LevelData")->AsArray()->elements[0];
             });
         },
         "GameData.m_WeaponData.m_Weapons[0].Weapon[2]: expected a WeaponSelectionData, found class "
         "LevelData"},
        {"one level array shared until it is too many",
         [] {
             return Edited([](Graph& g) {
                 ArrayObject& episodes = *g.Root().AsClass()->Get("m_EpisodeData")->AsArray();
                 ArrayObject& levels = *episodes.elements[0].AsClass()->Get("m_LevelData")->AsArray();
                 levels.elements.resize(300, levels.elements[0]);
                 // Gives 65536 / 300 + 1 = 219 episodes, each the same object with the same 300
                 // levels, so a small file stands for 65700 levels. The episode array's own
                 // entries count too: 219 + 218 * 300 = 65619 already passes the limit, hence the
                 // error at index 217 and not 218.
                 episodes.elements.resize(kMaxSaveElements / 300 + 1, episodes.elements[0]);
             });
         },
         "GameData.m_EpisodeData[217].m_LevelData: the arrays hold more than 65536 elements in all"},
        {"an episode containing itself",
         [] {
             return Edited([](Graph& g) {
                 // Makes a cycle, as the episode's level array is now the array that holds the
                 // episode. Reading ends at the first element because an EpisodeData is found
                 // where a LevelData belongs.
                 Value episodes = *g.Root().AsClass()->Get("m_EpisodeData");
                 *episodes.AsArray()->elements[0].AsClass()->Get("m_LevelData") = episodes;
             });
         },
         "GameData.m_EpisodeData[0].m_LevelData[0]: expected a LevelData, found class EpisodeData"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        Result<GameData> data = ReadGameData(c.bytes());
        // Fatal, so the message is only taken from a failed result; it also ends the test, leaving
        // later cases unrun.
        ASSERT_FALSE(data.Ok());
        EXPECT_THAT(data.ErrorMessage(), StartsWith(c.error));
    }
}

TEST(GameDataGraphTest, EveryTruncationOfTheFixtureIsAnError) {
    const Bytes fixture = Fixture();
    // Runs from the empty input up to the file short of its last byte. The required "offset 0x"
    // prefix means that each cut is noticed while parsing records, before any GameData is built.
    for (std::size_t length = 0; length < fixture.size(); ++length) {
        Result<GameData> data = ReadGameData(std::span(fixture).first(length));
        ASSERT_FALSE(data.Ok()) << length;
        EXPECT_THAT(data.ErrorMessage(), StartsWith("offset 0x")) << length;
    }
}

// Any single damaged byte either gives an error or data that writes and reads back the same.
TEST(GameDataGraphTest, EveryFlippedByteOfTheFixtureReadsCleanly) {
    const Bytes fixture = Fixture();
    for (std::size_t offset = 0; offset < fixture.size(); ++offset) {
        // Inverts the whole byte, its lowest bit or its highest bit. The last turns a string
        // length of 0x06 into 0x86, for instance, which makes the length run on into the text.
        for (std::uint8_t flip : {0xFF, 0x01, 0x80}) {
            Bytes bytes = fixture;
            bytes[offset] ^= flip;
            Result<GameData> data = ReadGameData(bytes);
            // Errors are accepted here without a look at their text, since a flip may or may not
            // leave a readable file.
            if (data) {
                EXPECT_EQ(MustRead(WriteGameData(data.Value())), data.Value()) << offset;
            }
        }
    }
}

}  // namespace
