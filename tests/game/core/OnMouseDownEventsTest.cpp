/*
 * Plays taps and mouse clicks into a small 3D scene and checks which object's click list runs.
 * Scripted taps go through a YAML file loaded by the input script service, while the mouse test
 * sets the input state directly. The lists act on a probe, whose ping count and label tell the
 * crate's response from the barrel's. Presses take effect only as frames run, so each test
 * advances the world before checking.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiInputActions.h"
#include "game/core/OnMouseDownEvents.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::GameObject;

// A camera looking down +z at a crate and a barrel; a full-screen panel that starts hidden.
constexpr const char* kScene = R"(scene: Test
objects:
  - {name: Done, id: done, components: [{type: Test.Probe}]}
  - name: MainCamera
    tag: MainCamera
    position: [0, 1, -10]
    components: [{type: Camera}]
  - name: Crate
    position: [0, 1, 0]
    components:
      - {type: BoxCollider, size: [1, 1, 1]}
      - type: OnMouseDownEvents
        OnClick: [{target: done, call: Test.Probe.Ping}]
  - name: Barrel
    position: [3, 1, 0]
    components:
      - {type: SphereCollider, radius: 0.5, isTrigger: true}
      - type: OnMouseDownEvents
        OnClick: [{target: done, call: Test.Probe.SetLabel, arg: barrel}]
  - {name: Bare, position: [-3, 1, 0], components: [{type: BoxCollider}]}
  - name: Canvas
    components: [{type: UILayer}]
    children:
      - name: Panel
        active: false
        components: [{type: UIRect, anchorMin: [0, 0], anchorMax: [1, 1]}, {type: Image}]
)";

struct OnMouseDownEventsTest : ::testing::Test {
    OnMouseDownEventsTest() {
        test::Probe::EnsureRegistered();
        engine::RegisterUiInputActions(world.World());
        world.LoadSceneText(kScene);
        world.Frames(1);
    }
    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before Load reads it. The returned list holds load errors; trouble met while the script
    // plays comes from Problems() instead.
    std::vector<std::string> Script(const std::string& yaml) {
        const std::string file = world.DataDir() + "/script.yaml";
        std::ofstream(file) << yaml;
        return world.World().Service<engine::InputScript>().Load(file);
    }
    test::Probe& Done() { return *GameObject::Find("Done")->GetComponent<test::Probe>(); }
    std::vector<std::string> Problems() { return world.World().Service<engine::InputScript>().Problems(); }

    test::TestWorld world;
};

// Three taps fall within the one second run. The crate adds one ping, the barrel sets the label
// although its collider is a trigger, and Bare has a collider but no listener, so its tap changes
// nothing and is no script problem.
TEST_F(OnMouseDownEventsTest, TappingAnObjectRunsItsListOncePerPressTriggerZonesIncluded) {
    ASSERT_TRUE(
        Script("- at: 0.1\n  tap: Crate\n- at: 0.3\n  tap: Barrel\n- at: 0.5\n  tap: Bare\n").empty());
    world.World().RunSeconds(1);
    EXPECT_TRUE(Problems().empty());
    EXPECT_EQ(Done().pings, 1);
    EXPECT_EQ(Done().label, "barrel");
}

// A trigger zone nobody listens to (a character's detection box) lets the press through to the crate
// behind it; a solid collider in the same place takes it.
TEST_F(OnMouseDownEventsTest, ATriggerZoneWithoutAListenerLetsThePressThroughASolidColliderDoesNot) {
    GameObject* zone = GameObject::Create("Zone");
    // z -3 lies between the camera at -10 and the crate at 0, at the same height, so the sphere
    // sits right on the line of the press.
    zone->transform()->SetPosition({0, 1, -3});
    auto* sphere = zone->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    world.Frames(1);
    ASSERT_TRUE(Script("- at: 0.1\n  tap: Crate\n").empty());
    world.World().RunSeconds(0.3);
    EXPECT_EQ(Done().pings, 1);
    // Only the trigger flag changes between the two taps, so the ping count staying at 1 is due to
    // the collider being solid.
    sphere->isTrigger = false;
    world.Frames(1);
    ASSERT_TRUE(Script("- at: 0.5\n  tap: Crate\n").empty());
    world.World().RunSeconds(0.3);
    EXPECT_EQ(Done().pings, 1) << "the solid sphere is in the way";
}

TEST_F(OnMouseDownEventsTest, APressOverTheUiOrOnADisabledListenerDoesNothing) {
    GameObject::Find("Crate")->GetComponent<OnMouseDownEvents>()->SetEnabled(false);
    ASSERT_TRUE(Script("- at: 0.1\n  tap: Crate\n").empty());
    world.World().RunSeconds(0.3);
    EXPECT_EQ(Done().pings, 0);
    // The listener is enabled again before the panel is shown, so the second zero can only come
    // from the panel.
    GameObject::Find("Crate")->GetComponent<OnMouseDownEvents>()->SetEnabled(true);
    // The panel starts inactive, where Find would miss it, so the search goes through a list that
    // includes inactive objects.
    for (GameObject* o : GameObject::AllObjects(true))
        if (o->Name() == "Panel") o->SetActive(true);
    ASSERT_TRUE(Script("- at: 0.5\n  tap: Crate\n").empty());
    world.World().RunSeconds(0.3);
    EXPECT_EQ(Done().pings, 0) << "the panel covers the crate";
}

TEST_F(OnMouseDownEventsTest, AMouseClickPressesToo) {
    // The crate's centre is projected to the screen, which keeps the click on target whatever the
    // window size. The release gets a frame of its own and must not add a second ping.
    const engine::Vector3 at = engine::Camera::Main()->WorldToScreenPoint({0, 1, 0});
    engine::Input::Get().SetMouse(at.ToVector2());
    engine::Input::Get().SetMouseButton(0, true);
    world.Frames(1);
    engine::Input::Get().SetMouseButton(0, false);
    world.Frames(1);
    EXPECT_EQ(Done().pings, 1);
}

TEST_F(OnMouseDownEventsTest, ATapOnAMissingObjectIsAProblemOfTheScript) {
    // Loading succeeds because the name is looked up only when the tap is played; the failure then
    // shows up among the script's problems.
    ASSERT_TRUE(Script("- at: 0.1\n  tap: Nowhere\n").empty());
    world.World().RunSeconds(0.3);
    ASSERT_FALSE(Problems().empty());
    EXPECT_NE(Problems().front().find("no active object \"Nowhere\""), std::string::npos)
        << Problems().front();
}

}  // namespace
