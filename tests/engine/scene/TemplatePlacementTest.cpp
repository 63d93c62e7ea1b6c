// Scene files placing templates: header values, overrides, extra components and children, scoped ids,
// templates inside templates and side by side, and every placement error with both files named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/engine/scene/SceneContent.h"

namespace {

using engine::GameObject;
using test::Probe;

// Gives the tests three templates that build on each other: Lamp is a small tree with references
// inside it, Room places Lamp twice, and Pair has two objects at its top level. Tests place them
// from a scene file and compare the result with the values written here.
class TemplatePlacementTest : public test::SceneContent, public test::ProbeTest {
  protected:
    TemplatePlacementTest() : ProbeTest(Dir()) {
        // The lamp points at its bulb, the bulb points back, and the event call switches the bulb
        // off. A copy whose links led into another copy would therefore show up. The count of 7
        // and the label "lamp" are the values expected wherever nothing overrides them.
        Write("resources/Lamp.yaml", R"(template: Lamp
objects:
  - name: Lamp
    id: lamp
    tag: Light
    position: [0, 1, 0]
    components:
      - type: Test.Probe
        count: 7
        label: lamp
        target: {ref: lamp/Bulb}
        onPing: [{target: bulb, call: GameObject.SetActive, arg: false}]
    children:
      - name: Bulb
        id: bulb
        components:
          - {type: Test.Probe, peer: {ref: lamp}}
)");
        // Left sets a position of its own, while Right sets none and so shows what is inherited.
        // The key "." in overrides stands for the placed object itself, where other keys are paths
        // of child names below it.
        Write("resources/props/Room.yaml", R"(template: Room
objects:
  - name: Room
    id: room
    children:
      - {template: Lamp, id: left, name: Left, position: [-1, 0, 0]}
      - template: Lamp
        id: right
        name: Right
        overrides:
          .: {Test.Probe: {count: 9, label: right}}
)");
        // A refers to B, which is declared after it, so placing the pair twice shows whether each
        // A finds the B of its own copy.
        Write("resources/Pair.yaml", R"(template: Pair
objects:
  - name: A
    id: a
    components:
      - {type: Test.Probe, target: {ref: b}}
  - name: B
    id: b
    components:
      - {type: Test.Probe, label: b}
)");
    }

    // Returns the load's errors, empty on success. The scene is found as "Placing" after its file
    // name, whatever its header says. Additive mode leaves already loaded scenes in place.
    std::vector<std::string> Load(const std::string& yaml) {
        return world.Service<engine::SceneManager>().LoadNow(Write("scenes/Placing.yaml", yaml),
                                                             engine::LoadSceneMode::Additive);
    }
    // The path is made of child names below the root and does not include the root's own name.
    // Gives null if nothing is there; the root itself must not be null.
    static GameObject* At(GameObject* root, const char* path) {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // An empty path means the root itself, a case that At does not cover. Null comes back for a
    // missing object as well as for one without a probe.
    static Probe* ProbeAt(GameObject* root, const char* path) {
        GameObject* o = path[0] ? At(root, path) : root;
        return o ? o->GetComponent<Probe>() : nullptr;
    }
};

// Places Lamp three times: once with header values, overrides, an extra component and an extra
// child, and twice without overrides. The first copy shows what each addition changes and what it
// leaves alone, the second that no change leaked into another copy.
TEST_F(TemplatePlacementTest, EntryValuesOverridesAndExtrasGoOnTopOfTheTemplatesTree) {
    const auto errors = Load(R"(scene: Placing
objects:
  - name: Desk
    id: desk
    components:
      - type: Test.Probe
        target: {ref: lamp/Bulb}
        anchor: {ref: lamp/bulb}
        targets: [{ref: lamp}, {ref: other}]
  - template: Lamp
    id: lamp
    name: Desk Lamp
    rotation: [0, 90, 0]
    overrides:
      .: {Test.Probe: {count: 12}}
      Bulb: {Test.Probe: {label: warm, target: {ref: desk}, enabled: false}}
    components:
      - {type: Test.Probe, peer: {ref: lamp/Bulb}}
    children:
      - name: Shade
        components:
          - {type: Test.Probe, target: {ref: desk}}
  - {template: Lamp, id: other}
  - template: Lamp
)");
    // The message after << is evaluated only when the check fails, so errors[0] is not touched
    // while the list is empty.
    ASSERT_TRUE(errors.empty()) << errors[0];
    GameObject* lamp = GameObject::Find("Desk Lamp");
    ASSERT_NE(lamp, nullptr);
    GameObject* desk = GameObject::Find("Desk");
    GameObject* bulb = At(lamp, "Bulb");

    EXPECT_EQ(lamp->Tag(), "Light") << "unset header values keep the template's";
    // Header values are merged one by one: the entry sets a rotation and no position, so the
    // template's (0, 1, 0) stays beside the new angles.
    EXPECT_TRUE(Near(lamp->transform()->Position(), {0, 1, 0}));
    EXPECT_TRUE(Near(lamp->transform()->EulerAngles(), {0, 90, 0}));
    // Index 0 is the template's own probe. The entry's extra probe follows at index 1.
    Probe* own = lamp->GetComponents<Probe>()[0];
    EXPECT_EQ(own->count, 12);
    // The override named only count, so the label keeps the template's value.
    EXPECT_EQ(own->label, "lamp");
    EXPECT_EQ(own->target.Get(), bulb) << "the template's references reach its own objects";
    Probe* bulbProbe = bulb->GetComponent<Probe>();
    EXPECT_EQ(bulbProbe->label, "warm");
    EXPECT_EQ(bulbProbe->target.Get(), desk) << "an override's references resolve in the placing file";
    // The bulb's peer was not overridden and still leads to the template's own probe, although the
    // lamp now carries a second one.
    EXPECT_EQ(bulbProbe->peer.Get(), own);
    EXPECT_FALSE(bulbProbe->Enabled());
    ASSERT_EQ(lamp->GetComponents<Probe>().size(), 2u);
    EXPECT_EQ(lamp->GetComponents<Probe>()[1]->peer.Get(), bulbProbe) << "extra component after the template's";
    EXPECT_EQ(ProbeAt(lamp, "Shade")->target.Get(), desk) << "extra child, in the placing file's scope";
    // Children follow the same order as components: Bulb from the template is child 0 and the
    // added Shade is child 1.
    EXPECT_EQ(lamp->transform()->GetChild(1)->gameObject()->Name(), "Shade");

    Probe* deskProbe = desk->GetComponent<Probe>();
    EXPECT_EQ(deskProbe->target.Get(), bulb) << "placing id, then a child path";
    EXPECT_EQ(deskProbe->anchor.Get(), bulb->transform()) << "placing id, then the template's own id";
    // Reached through a reference because the third placement is also named "Lamp", so a search by
    // name could return either of the two.
    GameObject* other = deskProbe->targets[1].Get();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Name(), "Lamp") << "placed objects keep the template's names";
    EXPECT_EQ(ProbeAt(other, "")->target.Get(), At(other, "Bulb")) << "each copy refers to itself";
    EXPECT_EQ(ProbeAt(other, "")->count, 7);

    // Runs the call written in the template, which switches off "bulb". The id must lead to this
    // copy's bulb and leave the first lamp's bulb active.
    ProbeAt(other, "")->onPing.Invoke();
    EXPECT_FALSE(At(other, "Bulb")->ActiveSelf());
    EXPECT_TRUE(bulb->ActiveSelf());
}

// Values pass through three files here: Lamp, then Room, then the scene. The file placed furthest
// out has the last word, field by field.
TEST_F(TemplatePlacementTest, TemplatesInsideTemplatesAndTheOutermostOverrideWins) {
    const auto errors = Load(R"(scene: Placing
objects:
  - template: props/Room
    id: room
    overrides:
      Right: {Test.Probe: {count: 4}}
      Left/Bulb: {Test.Probe: {label: left bulb}}
  - name: Switch
    components:
      - {type: Test.Probe, target: {ref: room/left/Bulb}, peer: {ref: room/Right}}
)");
    ASSERT_TRUE(errors.empty()) << errors[0];
    GameObject* room = GameObject::Find("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(Near(At(room, "Left")->transform()->Position(), {-1, 0, 0}));
    // Right has no position in Room, so Lamp's (0, 1, 0) shows through, while Left's own position
    // replaces it entirely.
    EXPECT_TRUE(Near(At(room, "Right")->transform()->Position(), {0, 1, 0}));
    EXPECT_EQ(ProbeAt(room, "Left")->count, 7);
    // Lamp says 7, Room overrides it with 9 and the scene with 4. The label was last set by Room
    // and stays "right".
    EXPECT_EQ(ProbeAt(room, "Right")->count, 4);
    EXPECT_EQ(ProbeAt(room, "Right")->label, "right");
    EXPECT_EQ(ProbeAt(room, "Left/Bulb")->label, "left bulb");
    EXPECT_EQ(ProbeAt(room, "Right")->target.Get(), At(room, "Right/Bulb"));
    Probe* lever = GameObject::Find("Switch")->GetComponent<Probe>();
    // The reference room/left/Bulb goes through the scene's id, then Room's id for the placed
    // lamp, then a child's name. The peer uses the name Right for the middle step instead.
    EXPECT_EQ(lever->target.Get(), At(room, "Left/Bulb"));
    EXPECT_EQ(lever->peer.Get(), ProbeAt(room, "Right"));
}

// With several top-level objects, an override path starts with the name of one of them, here B.
TEST_F(TemplatePlacementTest, ATemplateOfSeveralObjectsPlacesThemSideBySide) {
    const auto errors = Load(R"(scene: Placing
objects:
  - template: Pair
    overrides:
      B: {Test.Probe: {label: first}}
  - template: Pair
)");
    ASSERT_TRUE(errors.empty()) << errors[0];
    engine::Scene* placing = engine::SceneManager::Get().FindScene("Placing");
    ASSERT_NE(placing, nullptr);
    const auto& roots = placing->RootObjects();
    // Two placements of two objects each give four roots in the order A, B, A, B.
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0]->Name(), "A");
    EXPECT_EQ(roots[1]->Name(), "B");
    // Each A must point at the B right after it, so the ids of the two placements stay apart.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->target.Get(), roots[1]);
    EXPECT_EQ(roots[2]->GetComponent<Probe>()->target.Get(), roots[3]);
    EXPECT_EQ(roots[1]->GetComponent<Probe>()->label, "first");
    EXPECT_EQ(roots[3]->GetComponent<Probe>()->label, "b");

    // A scene can place this template, but instantiating it from code gives null and a log
    // message, since the call has a single object to return.
    EXPECT_EQ(engine::Resources::Instantiate(engine::Resources::Load("Pair")), nullptr);
    EXPECT_TRUE(tw.Log().Contains("Cannot instantiate template Pair: it holds 2 objects side by side"));
}

// One error that must appear, with the file it is reported in, because a mistake inside a template
// belongs to the template's file and not to the scene that places it.
struct Expected {
    const char* file;  ///< "Placing.yaml" or a template's file
    int line;
    const char* text;
    const char* also = "";  ///< a second part of the same message (the other file, after a temp folder)
};

// One row of the table: a scene text and its complete list of expected errors. The name becomes
// part of the test's name.
struct BrokenPlacement {
    const char* name;
    const char* yaml;
    std::vector<Expected> errors;
};

// Adds templates that are broken, or that cannot be used in some way, beside the good ones of the
// base fixture.
class BrokenPlacementTest : public TemplatePlacementTest, public ::testing::WithParamInterface<BrokenPlacement> {
  protected:
    BrokenPlacementTest() {
        // Two components of the same type on one object, so an override that names only the type
        // cannot tell which one is meant.
        Write("resources/Twin.yaml",
              "template: Twin\nobjects:\n  - name: Twin\n    components:\n      - {type: Test.Probe}\n"
              "      - {type: Test.Probe}\n");
        Write("resources/Stray.yaml",
              "template: Stray\nobjects:\n  - name: Stray\n    components:\n"
              "      - {type: Test.Probe, target: {ref: desk}, count: lots}\n");
        // Loop places Loop2, which places Loop again through a child, so the circle closes two
        // files deep and below the top level.
        Write("resources/Loop.yaml", "template: Loop\nobjects:\n  - {template: Loop2}\n");
        Write("resources/Loop2.yaml", "template: Loop2\nobjects:\n  - name: Ring\n    children: [{template: Loop}]\n");
        // Overrides an object named Wick, which Lamp does not have, so the error lies in how one
        // template places another.
        Write("resources/BadInner.yaml",
              "template: BadInner\nobjects:\n  - template: Lamp\n    overrides: {Wick: {Test.Probe: {count: 1}}}\n");
        // The link leads to an existing, well-formed template, so a refusal comes from the link
        // and not from a missing or broken file. The inner Write runs first, so the target exists
        // when the link is made.
        std::filesystem::create_symlink(
            Write("scenes/Hidden.yaml", "template: Hidden\nobjects:\n  - name: Hidden\n"),
            Dir() + "/resources/Linked.yaml");
    }
};

// Every error of the file is reported at its line, with the other file named; nothing goes live.
TEST_P(BrokenPlacementTest, ReportsEachErrorWithBothFiles) {
    const BrokenPlacement& c = GetParam();
    const std::vector<std::string> errors = Load(c.yaml);
    std::string all;
    for (const std::string& e : errors) all += "\n  " + e;
    EXPECT_EQ(errors.size(), c.errors.size()) << all;
    for (const Expected& want : c.errors) {
        // Only the end of the path is compared, so "Lamp.yaml" fits whatever temporary folder the
        // file lies in.
        const std::string at = std::string(want.file) + ":" + std::to_string(want.line) + ": ";
        // All the parts must be in one message. The text and its second part are searched
        // separately because a folder path that differs between runs can stand between them.
        const bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(at) != std::string::npos && e.find(want.text) != std::string::npos &&
                   e.find(want.also) != std::string::npos;
        });
        EXPECT_TRUE(found) << "no error \"" << want.text << "\" at " << at << " among:" << all;
    }
    EXPECT_EQ(engine::SceneManager::Get().FindScene("Placing"), nullptr);
    // Looks for probes as well as the scene: templates may already have been read when an error
    // turns up, and none of their components may remain.
    EXPECT_TRUE(engine::FindObjectsOfType<Probe>(true).empty());
}

const BrokenPlacement kBrokenPlacements[] = {
    {"UnknownTemplateAndBadNames",
     "scene: T\nobjects:\n  - template: Nope\n  - template: ../scenes/Placing\n  - {template: \"\"}\n",
     {{"Placing.yaml", 3, "no template \"Nope\""},
      {"Placing.yaml", 4, "\"../scenes/Placing\" is not a template name"},
      {"Placing.yaml", 5, "template needs a template's name"}}},
    {"TemplatesOutsideTheirFolder",
     "scene: T\nobjects:\n  - template: /etc/hostname\n  - template: Linked\n",
     {{"Placing.yaml", 3, "\"/etc/hostname\" is not a template name"},
      {"Placing.yaml", 4,
       "template \"Linked\" is not read: ", "Linked.yaml leads through a symbolic link to "}}},
    {"OverridesThatMatchNothing",
     R"(scene: T
objects:
  - template: Lamp
    overrides:
      Wick: {Test.Probe: {count: 1}}
      Bulb: {Test.Nothing: {count: 1}}
      .: {Camera: {fieldOfView: 1}}
      Bulb/: {Test.Probe: {count: 1}}
  - template: Lamp
    overrides:
      .:
        Test.Probe:
          cuont: 1
          pings: 2
  - template: Twin
    overrides: {.: {Test.Probe: {count: 1}}}
)",
     {{"Placing.yaml", 5, "override \"Wick\": template Lamp (", "Lamp.yaml:3) has no object \"Wick\""},
      {"Placing.yaml", 6, "unknown component type \"Test.Nothing\""},
      {"Placing.yaml", 7, "Lamp in template Lamp (", "Lamp.yaml:3) has no Camera component"},
      {"Placing.yaml", 8, "has no object \"Bulb/\""},
      {"Placing.yaml", 13, "override \".\" (template Lamp, ",
       "Lamp.yaml:8): Test.Probe has no field \"cuont\""},
      {"Placing.yaml", 14, "pings is run-time state"},
      {"Placing.yaml", 16, "Twin.yaml:3) has 2 Test.Probe components; an override cannot choose"}}},
    {"MisplacedKeys",
     R"(scene: T
objects:
  - name: Plain
    overrides: {.: {Test.Probe: {count: 1}}}
  - template: Pair
    position: [1, 2, 3]
  - template: Lamp
    overrides: [Bulb]
)",
     {{"Placing.yaml", 4, "overrides belong to an entry that places a template"},
      {"Placing.yaml", 5, "template Pair holds 2 objects side by side"},
      {"Placing.yaml", 8, "overrides must be a map"}}},
    {"ValuesAreReadInTheFileTheyWereWrittenIn",
     R"(scene: T
objects:
  - name: Desk
    id: desk
  - template: Lamp
    overrides: {.: {Test.Probe: {count: many}}}
  - template: Stray
)",
     {{"Placing.yaml", 6, "Lamp: Test.Probe.count: expected an integer"},
      {"Stray.yaml", 5, "reference to unknown id \"desk\""},
      {"Stray.yaml", 5, "Test.Probe.count: expected an integer, got text \"lots\" (placed at "}}},
    {"ATemplateThatPlacesItselfOrIsBrokenInside",
     "scene: T\nobjects:\n  - template: Loop\n  - template: BadInner\n",
     {{"Loop2.yaml", 4, "template \"Loop\" places itself (Loop > Loop2 > Loop) (placed at "},
      {"BadInner.yaml", 4, "has no object \"Wick\" (placed at "}}},
    {"DuplicateIdsPerFile",
     "scene: T\nobjects:\n  - {template: Lamp, id: twin}\n  - {name: B, id: twin}\n  - {template: Lamp}\n",
     {{"Placing.yaml", 4, "duplicate id \"twin\""}}},
};

// Names each run after its row, as in
// Cases/BrokenPlacementTest.ReportsEachErrorWithBothFiles/MisplacedKeys.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenPlacementTest, ::testing::ValuesIn(kBrokenPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks a template by name, without a scene that places it. The mistake is in an override of a
// nested Lamp, so the check has to go into the placed template to find which field type applies.
TEST_F(TemplatePlacementTest, CheckingATemplateChecksWhatItPlaces) {
    Write("resources/Shelf.yaml", R"(template: Shelf
objects:
  - name: Shelf
    children:
      - template: Lamp
        overrides: {Bulb: {Test.Probe: {speed: fast}}}
)");
    const auto errors = world.Service<engine::Resources>().Check("Shelf");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Shelf.yaml:6: Shelf/Lamp/Bulb: Test.Probe.speed: expected a number"), std::string::npos)
        << errors[0];
    // A template that nests another one with valid overrides must give no errors.
    EXPECT_TRUE(world.Service<engine::Resources>().Check("props/Room").empty());
}

}  // namespace
