/*
 * Checks the two commands that look at types and content without playing: types, which lists the
 * registered types as JSON or text, and check, which reads content and reports its errors. The
 * JSON test first verifies the shape of the whole list, then looks up a few known types and
 * compares their details. The check tests run on a fixture folder with one mistake of each kind,
 * on the default content and on single scene files.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/Program.h"

namespace {

using nlohmann::json;
using test::Program;

// Serves types, fields and operations alike, since all of them carry a name. The result points
// into the list and is null when nothing matches, so the types looked up are asserted first where
// a clear failure is wanted.
const json* Named(const json& list, const std::string& name) {
    for (const json& item : list)
        if (item["name"] == name) return &item;
    return nullptr;
}

TEST(TypesCommandTest, JsonListsEveryTypeWithFieldsAndOperations) {
    Program program;
    const auto r = program.Run("types --json");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json all = json::parse(r.out);
    ASSERT_TRUE(all.is_array());
    // Goes through the full list, so a newly registered type that lacks one of these keys fails
    // here without the test being changed.
    for (const json& type : all) {
        for (const char* key : {"name", "kind", "base", "fields", "operations"})
            EXPECT_TRUE(type.contains(key)) << type["name"] << " lacks " << key;
        for (const json& field : type["fields"])
            for (const char* key : {"name", "type", "default", "runtime"})
                EXPECT_TRUE(field.contains(key)) << type["name"] << "." << field["name"] << " lacks " << key;
        for (const json& op : type["operations"]) EXPECT_TRUE(op.contains("argument")) << op["name"];
    }
    const json* manager = Named(all, "Lume.GameManager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ((*manager)["kind"], "component");
    EXPECT_EQ((*manager)["base"], "Behaviour");
    const json* player = Named((*manager)["fields"], "Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ((*player)["type"], "AnimationController");
    // A field that refers to another object has null as its default, and the key is still present.
    EXPECT_EQ((*player)["default"], nullptr);
    EXPECT_EQ((*player)["runtime"], false);
    EXPECT_EQ((*Named((*manager)["fields"], "m_TickUpdate"))["runtime"], true);
    EXPECT_EQ((*Named((*manager)["operations"], "ChangeToDriveMode"))["argument"], "bool");
    EXPECT_EQ((*Named((*manager)["operations"], "SetPlayerPosition"))["argument"], "Transform");
    // An operation without an argument still has the key, with null as its value, which is what
    // the loop above relies on.
    EXPECT_EQ((*Named((*manager)["operations"], "ResetGame"))["argument"], nullptr);
    EXPECT_EQ((*Named((*manager)["operations"], "SetEnabled"))["argument"], "bool")
        << "inherited operations too";
    EXPECT_EQ((*Named(all, "GameObject"))["kind"], "object");
    EXPECT_EQ((*Named(all, "Button"))["base"], "Selectable");

    // The save file's records, with the defaults their constructors give.
    const json* episode = Named(all, "EpisodeData");
    ASSERT_NE(episode, nullptr);
    EXPECT_EQ((*episode)["kind"], "record");
    ASSERT_EQ((*episode)["fields"].size(), 3u);
    // Whole objects are compared, so an extra key in the field's description fails as well as a
    // wrong value.
    EXPECT_EQ((*episode)["fields"][0], json({{"name", "EpisodeTotalLevel"}, {"type", "int"}, {"default", 10}, {"runtime", false}}));
    const json& levels = (*episode)["fields"][2];
    EXPECT_EQ(levels["type"], "list<LevelData>");
    ASSERT_EQ(levels["default"].size(), 10u);
    // Scene names count from 1 while the list counts from 0, so index 1 is Level2.
    EXPECT_EQ(levels["default"][1], json({{"LevelSceneName", "Level2"}, {"Unlock", false}}));
    const json* game = Named(all, "GameData");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ((*Named((*game)["fields"], "m_WeaponData"))["type"], "WeaponData");

    const auto one = program.Run("types Lume.GameManager --json");
    ASSERT_EQ(one.exitCode, 0);
    // Naming one type still gives an array, with a single entry equal to the one in the full list.
    EXPECT_EQ(json::parse(one.out), json::array({*manager}));
}

TEST(TypesCommandTest, TextListsOneType) {
    Program program;
    const auto r = program.Run("types RigidBody");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The heading must be the very start of the output, so nothing may be printed before it.
    EXPECT_EQ(r.out.rfind("RigidBody (component, base Behaviour)\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("  mass: float = "), std::string::npos) << r.out;
}

// One pass must go on after each mistake and collect them all, across the build list, scenes,
// resources and assets.
TEST(CheckCommandTest, BrokenContentExitsTwoListingEveryError) {
    Program program;
    const std::string content = Program::Fixture("broken");
    const auto r = program.Run("check " + content);
    EXPECT_EQ(r.exitCode, 2);
    const std::string expected[] = {
        content + "/build.yaml: scene \"Missing\" has no file scenes/Missing.yaml",
        content + "/scenes/Bad.yaml:5: unknown component type \"Nope.Thing\"",
        content + "/scenes/Bad.yaml:7: Ball: RigidBody.mas: RigidBody has no field \"mas\"",
        content + "/scenes/Bad.yaml:8: Ball: RigidBody.isKinematic: expected true or false",
        content + "/resources/Crate.yaml:6: Crate: BoxCollider.size: expected a list of 3 numbers",
        content + "/assets/probes/odd.yaml:1: unknown data asset type \"NoSuchAsset\"",
        // Font files stay below assets/ or in the system's font folders, and each is read as a font.
        content + "/assets/fonts/escape.yaml:2: Font.files: \"../../../../etc/passwd\" must not step out",
        content + "/assets/fonts/outside.yaml:2: Font.files: \"/etc/passwd\" is neither below content/assets/",
        content + "/assets/fonts/fake.yaml: Font.files: " + content + "/assets/fonts/fake.ttf: not a font FreeType",
        content + "/assets/fonts/fake.yaml: Font.files: none of the files is a font that can be drawn",
    };
    for (const std::string& e : expected)
        EXPECT_NE(r.err.find(e), std::string::npos) << e << " in:\n" << r.err;
    // The ten texts above account for the full count, so an additional, unexpected error fails
    // here. The file fake.ttf accounts for two of them: one for the file itself and one because
    // its font is left with no usable file.
    EXPECT_NE(r.err.find("10 error(s)"), std::string::npos) << r.err;
}

TEST(CheckCommandTest, GoodContentAndSingleFiles) {
    Program program;
    // Without an argument the command checks the default content, so a mistake made there fails
    // this test too.
    const auto repository = program.Run("check");
    EXPECT_EQ(repository.exitCode, 0) << repository.err;
    EXPECT_NE(repository.out.find("content OK"), std::string::npos);

    // A single scene file can be checked by itself, and a broken one gives the same exit code as a
    // broken folder.
    EXPECT_EQ(program.Run("check " + Program::Fixture("scenes/Drop.yaml")).exitCode, 0);
    const auto broken = program.Run("check " + Program::Fixture("scenes/Broken.yaml"));
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("Broken.yaml:4: unknown layer \"Lava\""), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("3 error(s)"), std::string::npos) << broken.err;
}

}  // namespace
