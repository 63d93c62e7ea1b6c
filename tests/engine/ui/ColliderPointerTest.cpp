// Pointers on colliders: the pressed object follows its pointer through drags to the lift, wherever the
// pointer goes; scripted drags of scene objects go to a screen point or to another object.
#include "engine/ui/ColliderPointer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiInputActions.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Sits on the pressed object and keeps a copy of each pointer event in order of arrival, so tests
// can check both the sequence and the details after the frames have run.
class Recorder : public engine::Behaviour, public engine::ColliderDragHandler {
  public:
    struct Call {
        std::string what;
        engine::ColliderPointerEvent event;
    };
    std::vector<Call> calls;
    void OnColliderPointerDown(const engine::ColliderPointerEvent& e) override {
        calls.push_back({"down", e});
    }
    void OnColliderPointerDrag(const engine::ColliderPointerEvent& e) override {
        calls.push_back({"drag", e});
    }
    void OnColliderPointerUp(const engine::ColliderPointerEvent& e) override { calls.push_back({"up", e}); }
};

// A camera at z -10 looking down +z at a crate at the origin and a bin to its right.
constexpr const char* kScene = R"(scene: Test
objects:
  - {name: Main, tag: MainCamera, position: [0, 0, -10], components: [{type: Camera}]}
  - {name: Crate, components: [{type: BoxCollider}]}
  - {name: Bin, position: [3, 0, 0], components: [{type: BoxCollider}]}
)";

// Sets up the scene with a recorder on the crate and runs one frame, so each test starts from a
// running world with no pointer down.
struct ColliderPointerTest : ::testing::Test {
    ColliderPointerTest() {
        engine::RegisterUiInputActions(world.World());
        world.LoadSceneText(kScene);
        recorder = GameObject::Find("Crate")->AddComponent<Recorder>();
        engine::ColliderPointer::Get();
        world.Frames(1);
    }
    // Projects through the main camera as the scene stands at the time of the call, which spares
    // the tests fixed pixel positions; moving the object or the camera afterwards makes an earlier
    // result stale.
    static Vector2 ScreenOf(const char* name) {
        return engine::Camera::Main()
            ->WorldToScreenPoint(GameObject::Find(name)->transform()->Position())
            .ToVector2();
    }
    // One call is one frame of input with a single finger of id 3. The touch's third field stays
    // empty, so the delta a test expects has to come from the change of position between calls.
    void Finger(Vector2 at, engine::TouchPhase phase) {
        Input::Get().SetTouches({engine::Touch{3, at, {}, phase}});
        world.Frames(1);
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const auto& c : recorder->calls) kinds.push_back(c.what);
        return kinds;
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before Load reads it. The returned list holds what was wrong at loading; problems met
    // while running come from Problems().
    std::vector<std::string> Script(const std::string& yaml) {
        const std::string file = world.DataDir() + "/script.yaml";
        std::ofstream(file) << yaml;
        return world.World().Service<engine::InputScript>().Load(file);
    }

    test::TestWorld world;
    // The crate owns the component, so this pointer is good only while the loaded scene keeps the
    // crate.
    Recorder* recorder = nullptr;
};

TEST_F(ColliderPointerTest, APressedObjectHearsEveryMovementAndTheLiftWhereverThePointerGoes) {
    const Vector2 crate = ScreenOf("Crate");
    Finger(crate, engine::TouchPhase::Began);
    Finger(crate, engine::TouchPhase::Stationary);
    Finger(crate + Vector2{40, 0}, engine::TouchPhase::Moved);
    Finger({5, 5}, engine::TouchPhase::Ended);  // lifted over nothing, after one last movement
    // The stationary frame adds no call. The lift comes at a new position, so that one frame gives
    // a last drag and then the up.
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"down", "drag", "drag", "up"}));
    const auto& down = recorder->calls[0].event;
    EXPECT_EQ(down.pointerId, 3);
    EXPECT_EQ(down.pressed, GameObject::Find("Crate"));
    EXPECT_NEAR(down.ray.origin.z, -10, 1) << "the ray starts at the camera";
    EXPECT_NEAR(down.ray.direction.z, 1, 1e-3) << "and looks through the crate";
    EXPECT_EQ(recorder->calls[1].event.delta, (Vector2{40, 0}));
    EXPECT_EQ(recorder->calls[3].event.position, (Vector2{5, 5}));
    // This press starts over nothing and then moves, and the count stays at the four calls of the
    // first press.
    Finger({5, 5}, engine::TouchPhase::Began);
    Finger({50, 5}, engine::TouchPhase::Ended);
    EXPECT_EQ(recorder->calls.size(), 4u) << "a press elsewhere does not reach the crate";
}

TEST_F(ColliderPointerTest, TheMouseDragsToo) {
    Input::Get().SetMouse(ScreenOf("Crate"));
    Input::Get().SetMouseButton(0, true);
    // The second frame holds the button with the mouse still, which must give neither another down
    // nor a drag.
    world.Frames(2);
    Input::Get().SetMouse(ScreenOf("Bin"));
    world.Frames(1);
    // Released where the last drag ended, so the up comes without a further drag, unlike a finger
    // lifted at a new place.
    Input::Get().SetMouseButton(0, false);
    world.Frames(1);
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(recorder->calls[0].event.pointerId, engine::kMousePointer);
}

TEST_F(ColliderPointerTest, AScriptedDragGoesToAnotherObjectOrAScreenPoint) {
    ASSERT_TRUE(Script("- drag: {object: Crate, to: Bin}\n- drag: {object: Crate, to: [10, 20]}\n").empty());
    world.World().RunSeconds(1);
    EXPECT_TRUE(world.World().Service<engine::InputScript>().Problems().empty());
    // Only the lifts are picked out, because the number of drags in between depends on how many
    // frames a scripted drag takes.
    std::vector<Vector2> ups;
    for (const auto& c : recorder->calls)
        if (c.what == "up") ups.push_back(c.event.position);
    ASSERT_EQ(ups.size(), 2u);
    // The first target is projected from the scene and gets half a pixel of tolerance; the second
    // is written in the script and must arrive exactly.
    EXPECT_NEAR((ups[0] - ScreenOf("Bin")).Magnitude(), 0, 0.5f);
    EXPECT_EQ(ups[1], (Vector2{10, 20}));
    EXPECT_EQ(recorder->calls.front().what, "down");
}

TEST_F(ColliderPointerTest, ScriptedDragsOfObjectsThatCannotBeSeenAreProblems) {
    // The camera stands at z -10 and looks towards +z, so z -20 puts the bin behind it, where it
    // has no usable screen point.
    GameObject::Find("Bin")->transform()->SetPosition({0, 0, -20});
    // All three steps load without complaint, even the point with one number; their problems
    // appear only once the script runs.
    ASSERT_TRUE(Script("- drag: {object: Crate, to: Bin}\n- drag: {object: Crate, to: [1]}\n"
                       "- drag: {object: Nowhere, to: [1, 1]}\n")
                    .empty());
    world.World().RunSeconds(0.5);
    const auto problems = world.World().Service<engine::InputScript>().Problems();
    // One problem for each step, in script order: a step that fails does not keep the later ones
    // from being tried.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("behind the main camera"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("screen point [x, y]"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("no active object \"Nowhere\""), std::string::npos) << problems[2];
    // The crate itself can be seen, yet it hears nothing: a drag whose target cannot be resolved
    // must not even press.
    EXPECT_TRUE(recorder->calls.empty());
}

}  // namespace
