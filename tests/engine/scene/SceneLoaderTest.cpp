/*
 * Feeds scene files, many of them as inline YAML, to the scene loader and checks either the errors
 * it reports or the objects it builds. The fixture writes a temporary content folder before the
 * test world gets its path, so a test can add its own files and then load. Broken files come from
 * a table: one parameterized test loads an entry, matches its errors by line and text, and checks
 * that nothing stayed alive. The other tests follow resolved references and header values down to
 * pointers and numbers, and check which scene requests and build-list names are refused.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/engine/scene/SceneContent.h"

namespace {

using engine::GameObject;
using test::Probe;

// The order of the bases matters: SceneContent is built first, so its folder and files exist when
// ProbeTest receives the path. Destruction runs the other way round, so the ProbeTest part ends
// before the content part does.
class SceneLoaderTest : public test::SceneContent, public test::ProbeTest {
  protected:
    // Dir() belongs to the SceneContent side, which is already constructed here because bases are
    // built in the order the class lists them.
    SceneLoaderTest() : ProbeTest(Dir()) {}
    // The event list adds something the two searches cannot show: a probe that woke and was
    // destroyed again would be gone from both, but its recorded events would still make this
    // false.
    bool NothingLive() {
        return GameObject::AllObjects(true).empty() && test::Events().empty() &&
               engine::FindObjectsOfType<Probe>(true).empty();
    }
};

struct Expected {
    int line;  ///< 0: any line
    // Matched as a part of the message, so an entry can leave out wording that does not matter to
    // it.
    std::string text;
};

// One row of the table. The errors list has to be complete, because the test also compares the
// number of messages.
struct BrokenFile {
    // Becomes part of the test's name, so it must be unique in the table and made of characters
    // that GoogleTest accepts in names.
    const char* name;
    const char* yaml;
    std::vector<Expected> errors;
};

// Each file is loaded on its own: every error it holds is reported, at its line, and nothing of it lives.
class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenFile> {};

// Comparing the count as well as the contents makes an extra, unexpected message fail too. The
// order of the messages is free.
TEST_P(BrokenSceneTest, ReportsEveryErrorWithFileAndLine) {
    const BrokenFile& c = GetParam();
    const std::vector<std::string> errors = tw.TryLoadSceneText(c.yaml, "Broken");
    std::string all;
    // Joined once, so that a failure below prints the whole list and not just the entry that was
    // not found.
    for (const std::string& e : errors) all += "\n  " + e;
    EXPECT_EQ(errors.size(), c.errors.size()) << all;
    for (const Expected& want : c.errors) {
        const std::string at =
            want.line > 0 ? "Broken.yaml:" + std::to_string(want.line) + ": " : "Broken.yaml:";
        // Place and text must occur in the same message. The right words reported at the wrong
        // line do not count.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(at) != std::string::npos && e.find(want.text) != std::string::npos;
        });
        EXPECT_TRUE(found) << "no error \"" << want.text << "\" at " << at << " among:" << all;
    }
    // A file with errors is refused as a whole: valid objects beside the broken ones must not have
    // come alive or recorded events.
    EXPECT_TRUE(NothingLive());
    EXPECT_EQ(engine::SceneManager::Get().FindScene("Broken"), nullptr);
}

const BrokenFile kBrokenFiles[] = {
    {"MalformedYaml",
     R"(scene: T
objects:
  - name: A
    position: [0, 0
)",
     {{0, "malformed YAML"}}},
    {"UnknownComponentType",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Nope.Thing
)",
     {{5, "unknown component type \"Nope.Thing\""}}},
    {"UnknownField",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Test.Probe
        sped: 2
)",
     {{6, "A: Test.Probe.sped: Test.Probe has no field \"sped\""}}},
    {"UnknownEnumValue",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Test.Probe
        mood: Angry
)",
     {{6, "\"Angry\" is not a value of Test.Mood (Calm, Busy)"}}},
    {"WrongValueTypes",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Test.Probe
        count: many
        speed: [1, 2]
        label: {a: 1}
        offset: [1, 2]
        targets: {ref: a}
)",
     {{6, "expected an integer, got text \"many\""},
      {7, "expected a number, got a list"},
      {8, "expected text, got a map"},
      {9, "expected a list of 3 numbers"},
      {10, "expected a list"}}},
    {"OutOfRangeAndQuotedNumbers",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Test.Probe
        count: 99999999999
        speed: "2.5"
)",
     {{6, "99999999999 is out of range"}, {7, "expected a number, got text \"2.5\""}}},
    {"DanglingReferences",
     R"(scene: T
objects:
  - name: A
    id: a
    components:
      - type: Test.Probe
        target: {ref: nobody}
        anchor: {ref: a/Nope}
        peer: {ref: a, component: Test.Nothing}
        card: {asset: cards/missing}
        targets: [{ref: a}, {ref: ghost}]
)",
     {{7, "reference to unknown id \"nobody\""},
      {8, "\"a\" has no child \"Nope\""},
      {9, "unknown component type \"Test.Nothing\""},
      {10, "unknown asset \"cards/missing\""},
      {11, "reference to unknown id \"ghost\""}}},
    {"AssetsOutsideTheirFolder",
     R"(scene: T
objects:
  - name: A
    components:
      - {type: Test.Probe, card: {asset: ../stray-card}}
      - {type: Test.Probe, card: {asset: /etc/hostname}}
      - {type: Test.Probe, card: {asset: cards/linked}}
)",
     {{5, "asset path \"../stray-card\" must be relative to content/assets and stay inside it"},
      {6, "asset path \"/etc/hostname\" must be relative"},
      {7, "asset \"cards/linked\" is not read: "}}},
    {"ReferenceToAnObjectWithoutTheComponent",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Test.Probe
        peer: {ref: b}
        anchor: {ref: b, component: Test.Probe}
  - name: B
    id: b
)",
     {{6, "the referenced object is not a Test.Probe"}, {7, "\"b\" has no Test.Probe component"}}},
    {"ReferenceOfTheWrongKind",
     R"(scene: T
objects:
  - name: A
    id: a
    components:
      - type: Test.Probe
        target: {asset: cards/ace}
        card: {ref: a}
        peer: a
)",
     {{7, "expected a reference to a GameObject, not an asset"},
      {8, "expected {asset: path} for a Test.Card"},
      {9, "expected {ref: id} or null"}}},
    {"BrokenAssets",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Test.Probe
        card: {asset: cards/bad}
)",
     {{6, "a card's value is never negative"}}},
    {"DuplicateId",
     R"(scene: T
objects:
  - name: A
    id: twin
  - name: B
    id: twin
)",
     {{5, "duplicate id \"twin\""}}},
    {"UnknownFieldsInAssetsAndRecordsAreWordedAlike",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Test.Probe
        card: {asset: cards/odd}
      - type: CutsceneDirector
        bindings: [{stream: Self, targt: null}]
)",
     {{6, "odd.yaml:2: Test.Card.colour: Test.Card has no field \"colour\""},
      {8, "A: CutsceneDirector.bindings: CutsceneBinding has no field \"targt\""}}},
    {"RuntimeFieldSetInFile",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Test.Probe
        pings: 3
)",
     {{6, "A: Test.Probe.pings: Test.Probe.pings is run-time state and cannot be set"}}},
    {"UnknownLayer",
     R"(scene: T
objects:
  - name: A
    layer: Lava
  - name: B
    layer: 40
)",
     {{4, "unknown layer \"Lava\""}, {6, "unknown layer \"40\""}}},
    {"BadStructure",
     R"(scene: T
objects:
  - name: A
    colour: red
    components:
      - enabled: false
      - type: Test.Mood
      - type: Behaviour
    children: {name: B}
  - just text
extra: 1
)",
     {{4, "unknown object key \"colour\""},
      {6, "a component needs a type"},
      {7, "unknown component type \"Test.Mood\""},
      {8, "Behaviour cannot be added in a scene file"},
      {9, "children must be a list"},
      {10, "an object must be a map"},
      {11, "unknown key \"extra\""}}},
    {"BrokenEventCalls",
     R"(scene: T
objects:
  - name: Caller
    id: caller
    components:
      - type: Test.Probe
        onPing:
          - {target: lamp, call: Test.Probe.Ping}
          - {target: lamp, call: Nope.Ping}
          - {target: lamp, call: GameObject.Explode}
          - {target: lamp, call: GameObject.SetActive, arg: maybe}
          - {target: caller, call: Test.Probe.Ping, arg: 1}
          - {target: caller, call: Test.Probe.SetPeer, arg: {ref: lamp}}
          - {target: nobody, call: GameObject.SetActive, arg: true}
          - {call: GameObject.SetActive}
          - {target: lamp, call: GameObject.SetActive, arg: true, when: later}
  - name: Lamp
    id: lamp
)",
     {{8, "\"Lamp\" has no Test.Probe component to call Ping on"},
      {9, "unknown type \"Nope\" in call \"Nope.Ping\""},
      {10, "GameObject has no operation \"Explode\""},
      {11, "expected true or false"},
      {12, "Ping takes no argument"},
      {13, "\"Lamp\" has no Test.Probe component for SetPeer"},
      {14, "reference to unknown id \"nobody\""},
      {15, "a call needs target and call"},
      {16, "unknown key \"when\" in a call"}}},
    {"ErrorsOfEveryStageAtOnce",
     R"(scene: T
objects:
  - name: A
    components:
      - type: Nope.Thing
      - type: Test.Probe
        sped: 1
        target: {ref: ghost}
  - name: B
    layer: Lava
)",
     {{5, "unknown component type"},
      {7, "no field \"sped\""},
      {8, "unknown id \"ghost\""},
      {10, "unknown layer"}}},
};

// Names each run after its row, for example
// Files/BrokenSceneTest.ReportsEveryErrorWithFileAndLine/DuplicateId, so a single row can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Files, BrokenSceneTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// A state machine's states refer to each other; a reference to an asset still being read is that asset.
TEST_F(SceneLoaderTest, AssetsMayReferToThemselvesAndEachOtherInCycles) {
    // Jack and queen form a ring of two. The scene below names only jack, so queen is reached
    // through jack's reference and then points back at it.
    Write("assets/cards/jack.yaml", "type: Test.Card\ntitle: Jack\nnext: {asset: cards/queen}\n");
    Write("assets/cards/queen.yaml", "type: Test.Card\ntitle: Queen\nnext: {asset: cards/jack}\n");
    tw.LoadSceneText(R"(scene: Cycle
objects:
  - name: A
    components:
      - {type: Test.Probe, card: {asset: cards/loop}}
      - {type: Test.Probe, card: {asset: cards/jack}}
)");
    // Both components sit on one object and come back in file order: index 0 holds the loop card,
    // index 1 holds jack.
    const auto probes = GameObject::Find("A")->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    // Compares pointers, not contents: a second copy of the card with equal values would fail
    // here.
    EXPECT_EQ(probes[0]->card->next.Get(), probes[0]->card.Get());
    const test::Card* jack = probes[1]->card.Get();
    ASSERT_TRUE(jack->next.IsSet());
    EXPECT_EQ(jack->next->title, "Queen");
    // Two steps along the ring, jack to queen to jack, must end at the very object they started
    // from.
    EXPECT_EQ(jack->next->next.Get(), jack);
}

// One file uses each form of reference that should work, then the checks follow each field to the
// object it must have reached. Object A refers to B, which comes later in the file, so references
// may point forward.
TEST_F(SceneLoaderTest, GoodReferencesAndHeaderValues) {
    tw.LoadSceneText(R"(scene: Good
objects:
  - name: A
    id: a
    components:
      - type: Test.Probe
        target: {ref: b}
        anchor: {ref: b/Child}
        peer: {ref: b, component: Test.Probe}
        card: {asset: cards/ace}
        targets: [{ref: a}, null, {ref: b/Child/Grandchild}]
        label: "quoted: text"
        mood: Busy
        count: -4
        speed: 2
        offset: [4, 5.5, -6]
  - name: B
    id: b
    tag: Enemy
    layer: Player
    position: [1, 2, 3]
    rotation: [0, 90, 0]
    scale: [2, 2, 2]
    components:
      - type: Test.Probe
        enabled: false
        card: {asset: cards/king}
        target: null
    children:
      - name: Child
        position: [1, 0, 0]
        children:
          - name: Grandchild
)");
    GameObject* a = GameObject::Find("A");
    GameObject* b = GameObject::Find("B");
    ASSERT_TRUE(a && b);
    Probe* pa = a->GetComponent<Probe>();
    Probe* pb = b->GetComponent<Probe>();
    EXPECT_EQ(pa->target.Get(), b);
    // "b/Child" is an id followed by a child's name. The field holds a transform here, while the
    // target field above holds the game object itself.
    EXPECT_EQ(pa->anchor.Get(), b->transform()->Find("Child"));
    EXPECT_EQ(pa->peer.Get(), pb);
    ASSERT_TRUE(pa->card.IsSet());
    EXPECT_EQ(pa->card->title, "Ace");
    EXPECT_EQ(pa->card->next.Get(), pb->card.Get()) << "an asset is loaded once and shared";
    EXPECT_EQ(pb->card->value, 10);
    ASSERT_EQ(pa->targets.size(), 3u);
    EXPECT_EQ(pa->targets[0].Get(), a);
    // A null in the list keeps its place as an unset reference. It is not dropped, which is why
    // the size above is still 3.
    EXPECT_FALSE(pa->targets[1].IsSet());
    EXPECT_EQ(pa->targets[2]->Name(), "Grandchild");
    EXPECT_EQ(pa->label, "quoted: text");
    EXPECT_EQ(pa->mood, test::Mood::Busy);
    EXPECT_EQ(pa->count, -4);
    // The file says 2 without a decimal point: a whole number is accepted where the field is a
    // float.
    EXPECT_FLOAT_EQ(pa->speed, 2);
    EXPECT_TRUE(Near(pa->offset, {4, 5.5f, -6}));
    EXPECT_FALSE(pb->Enabled());
    EXPECT_EQ(b->Tag(), "Enemy");
    EXPECT_EQ(b->Layer(), engine::Layers::NameToLayer("Player"));
    // The layer's number comes from build.yaml, which maps 8 to Player. Checking the number as
    // well as the lookup shows that the name was not merely resolved to the same wrong value
    // twice.
    EXPECT_EQ(b->Layer(), 8);
    // Worked through: the child's local (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees
    // about Y to (0, 0, -2), and moved by B's position (1, 2, 3) to (1, 2, 1). A step left out or
    // done in another order would give a different point.
    EXPECT_TRUE(Near(b->transform()->Find("Child")->Position(), {1, 2, 1}));
    EXPECT_TRUE(Near(b->transform()->LocalScale(), {2, 2, 2}));
    // The header says "Good", yet the scene is called "Test": the name is not taken from the
    // file's scene key. It is not in the build list either, which gives the index -1.
    EXPECT_EQ(a->GetScene()->Name(), "Test");
    EXPECT_EQ(a->GetScene()->BuildIndex(), -1);
}

// The id "keeper" exists and its object is live when the second file loads, so the error can only
// come from ids being looked up per file.
TEST_F(SceneLoaderTest, ReferencesNeverLeaveTheirFile) {
    Write("scenes/Home.yaml", "scene: Home\nobjects:\n  - name: Keeper\n    id: keeper\n");
    ASSERT_TRUE(engine::SceneManager::Get().LoadNow("Home").empty());
    // Write returns the path of the file it wrote, and LoadNow takes that path directly as well as
    // a build-list name. Additive mode is used so that Home would stay loaded beside Away.
    const auto errors = engine::SceneManager::Get().LoadNow(Write("scenes/Away.yaml", R"(scene: Away
objects:
  - name: A
    components:
      - type: Test.Probe
        target: {ref: keeper}
)"),
                                                            engine::LoadSceneMode::Additive);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Away.yaml:6: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("unknown id \"keeper\""), std::string::npos) << errors[0];
    // The failed load must leave no half-made scene in the world's list, and Home must be
    // untouched.
    ASSERT_EQ(world.Scenes().size(), 1u);
    EXPECT_EQ(world.Scenes()[0]->Name(), "Home");
}

TEST_F(SceneLoaderTest, MissingScenesGiveOneErrorEach) {
    struct Case {
        std::string request;
        std::string error;
    };
    // Three ways to be missing: a name the build list does not hold, a listed name for which no
    // scene file was written, and a path to a file that does not exist.
    const Case cases[] = {
        {"Nowhere", "scene \"Nowhere\" is not in the build list"},
        {"Ghost", "scene \"Ghost\" is in the build list but"},
        {Dir() + "/scenes/none.yaml", "does not exist"},
    };
    for (const Case& c : cases) {
        const auto errors = engine::SceneManager::Get().LoadNow(c.request);
        ASSERT_EQ(errors.size(), 1u) << c.request;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(NothingLive());
}

// A build-list name becomes a file name in scenes/: one that would reach another folder is refused at its
// line and left out, and the names around it stay in order.
TEST(BuildListTest, SceneNamesThatAreNotFileNamesAreRefused) {
    test::TempContent content;
    // The list mixes two usable names with four that are refused. The four backslashes in the C++
    // text reach the YAML file as two, and an unquoted YAML value keeps them as they are.
    content.Write("build.yaml", "scenes:\n  - Home\n  - ../resources/Player\n  - ..\n  - a\\\\b\n  - \"\"\n  - Away\n");
    const engine::BuildList build = engine::BuildList::Read(content.Dir());
    // Refused entries leave no gap: Away moves up to position 1. Since scenes can be loaded by
    // their index in this list, the order has to hold.
    EXPECT_EQ(build.scenes, (std::vector<std::string>{"Home", "Away"}));
    ASSERT_EQ(build.errors.size(), 4u);
    for (size_t i = 0; i < build.errors.size(); ++i)
        EXPECT_NE(build.errors[i].find("build.yaml:" + std::to_string(i + 3) + ": scene name"), std::string::npos)
            << build.errors[i];
}

}  // namespace
