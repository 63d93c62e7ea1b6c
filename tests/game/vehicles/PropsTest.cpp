// Drag-and-drop props and their zones, and the small interactables: doors, the environment switch, the
// look-at helpers, the screen follower, collider generation and the pose bake.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Mesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/ui/UiInputActions.h"
#include "game/vehicles/CityActivator.h"
#include "game/vehicles/Door.h"
#include "game/vehicles/DragObject.h"
#include "game/vehicles/Dropper.h"
#include "game/vehicles/GenerateColliders.h"
#include "game/vehicles/LookAtCamera.h"
#include "game/vehicles/SkinMeshToMesh.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The main camera 10 m back looks down +z at two toys either side of a deep toy box.
constexpr const char* kRoom = R"(scene: Test
objects:
  - {name: Dropped, id: dropped, components: [{type: Test.Probe}]}
  - name: Rig
    components: [{type: Lume.CameraManager, InitFromGameManager: false, CameraBrain: {ref: main, component: CameraController}}]
  - {name: Main, id: main, tag: MainCamera, position: [0, 1, -10], components: [{type: Camera}, {type: CameraController}]}
  - name: ToyBox
    id: box
    position: [0, 0.5, 0]
    components:
      - {type: BoxCollider, size: [1, 1, 8], isTrigger: true}
      - type: Dropper
        DropPos: {ref: box/Inside}
        OnDrop: [{target: dropped, call: Test.Probe.Ping}]
    children:
      - {name: Inside, position: [0, 0.2, 0], rotation: [0, 90, 0]}
  - name: Teddy
    position: [-3, 0.5, 0]
    components:
      - {type: BoxCollider, size: [0.5, 0.5, 0.5]}
      - {type: DragObject, DropZone: {ref: box, component: Dropper}}
  - name: Ball
    position: [3, 0.5, 0]
    components:
      - {type: SphereCollider, radius: 0.3}
      - {type: DragObject, DropZone: {ref: box, component: Dropper}}
)";

// world and zone are declared at the bottom but are initialised before the constructor body runs,
// so the body can load the scene and zone's nullptr initialiser does not overwrite the pointer
// found there. The probe type is registered before loading because the room's Dropped object uses
// it.
struct DragTest : ::testing::Test {
    DragTest() {
        test::Probe::EnsureRegistered();
        engine::RegisterUiInputActions(world.World());
        world.LoadSceneText(kRoom);
        world.Frames(2);
        zone = GameObject::Find("ToyBox")->GetComponent<Dropper>();
    }
    static DragObject* Prop(const char* name) { return GameObject::Find(name)->GetComponent<DragObject>(); }
    // Projects through whichever camera is main at the time of the call, so it needs a loaded
    // scene with an active main camera. The parameter hides the fixture's world, which a static
    // method could not reach anyway.
    static Vector2 Screen(Vector3 world) {
        return engine::Camera::Main()->WorldToScreenPoint(world).ToVector2();
    }
    // The touch is set before the frames run, since a frame is what lets the prop react to that
    // phase. Finger 0 is used throughout, so successive calls read as one continuous gesture.
    void Finger(Vector2 at, engine::TouchPhase phase, int frames = 1) {
        engine::Input::Get().SetTouches({engine::Touch{0, at, {}, phase}});
        world.Frames(frames);
    }
    // Pressed at its screen point, pulled to `to` (world) over a few frames, and let go there or not.
    void Pull(const char* name, Vector3 to, bool release = true) {
        // The start point is read from where the prop is now, not from its home, so a prop still
        // gliding back can be pressed again.
        const Vector2 from = Screen(GameObject::Find(name)->transform()->Position());
        Finger(from, engine::TouchPhase::Began);
        // The steps end at a quarter, a half, three quarters and the full distance, so the last
        // Moved touch is exactly on the target before any release. Without a release the finger
        // stays down and the caller has to send Ended.
        for (int i = 1; i <= 4; ++i)
            Finger(from + (Screen(to) - from) * (i / 4.0f), engine::TouchPhase::Moved);
        if (release) Finger(Screen(to), engine::TouchPhase::Ended);
    }
    // The zone's OnDrop event is wired to Ping on the Dropped object, so the ping count is the
    // number of times the zone took a prop over.
    int Drops() const { return GameObject::Find("Dropped")->GetComponent<test::Probe>()->pings; }

    test::TestWorld world;
    Dropper* zone = nullptr;
};

TEST_F(DragTest, AHeldPropFollowsTheFingerAtItsDepthAndGlidesHomeWhenLetGoElsewhere) {
    // This pull goes straight up at x = -3, well away from the box, which reaches only from -0.5
    // to 0.5 in x, so the zone has no part in it.
    Pull("Teddy", {-3, 3, 0}, false);
    DragObject* teddy = Prop("Teddy");
    EXPECT_TRUE(teddy->InUse);
    EXPECT_NEAR(engine::Distance(teddy->transform()->Position(), {-3, 3, 0}), 0, 0.02f);
    EXPECT_EQ(zone->target.Get(), teddy->gameObject()) << "the pressed prop is the zone's target";
    Finger(Screen({-3, 3, 0}), engine::TouchPhase::Ended);
    EXPECT_FALSE(teddy->InUse);
    // About a sixth of the way home each frame at 60 frames per second with the default rate of 10.
    const float before = engine::Distance(teddy->transform()->Position(), teddy->m_Transform);
    world.Frames(3);
    const float after = engine::Distance(teddy->transform()->Position(), teddy->m_Transform);
    // Each frame leaves 5/6 of the gap, so three frames leave about 0.579 of it: a gap of 2.5
    // shrinks to about 1.45. m_Transform is used here as the home position.
    EXPECT_NEAR(after, before * std::pow(1 - 10.0f / 60, 3.0f), 0.01f);
    // Another 60 frames shrink the gap by (5/6)^60, about 0.00002, which is why the tolerance can
    // be as tight as a thousandth.
    world.World().RunSeconds(1);
    EXPECT_NEAR(engine::Distance(teddy->transform()->Position(), {-3, 0.5f, 0}), 0, 1e-3);
    EXPECT_EQ(Drops(), 0);
}

TEST_F(DragTest, EnteringItsZoneWhileHeldTheZoneTakesThePropOverOnce) {
    // The target is the centre of the trigger box, and the finger stays down, so a takeover cannot
    // be put down to a release.
    Pull("Teddy", {0, 0.5f, 0}, false);
    world.Frames(2);  // the next physics step sees it inside
    DragObject* teddy = Prop("Teddy");
    EXPECT_EQ(Drops(), 1) << "taken over while still held";
    EXPECT_TRUE(teddy->IsReached);
    EXPECT_FALSE(teddy->IsEnabled());
    EXPECT_FALSE(teddy->collider->IsEnabled());
    EXPECT_FALSE(zone->collider->IsEnabled()) << "one prop at a time";
    EXPECT_EQ(teddy->transform()->Parent(), GameObject::Find("ToyBox/Inside")->transform());
    // The finger goes on moving and then lets go, as a real one would. The prop must neither
    // follow it out of the box nor count as a second drop.
    Finger(Screen({0, 3, 0}), engine::TouchPhase::Moved);
    Finger(Screen({0, 3, 0}), engine::TouchPhase::Ended);
    world.World().RunSeconds(1);
    EXPECT_EQ(Drops(), 1);
    // The box sits at y = 0.5 and its Inside child 0.2 higher, so the prop ends at y = 0.7, turned
    // by the child's 90 degrees.
    EXPECT_NEAR(engine::Distance(teddy->transform()->Position(), {0, 0.7f, 0}), 0, 1e-3)
        << "glided into its pose";
    EXPECT_NEAR(engine::Angle(teddy->transform()->Rotation(), engine::Quaternion::Euler(0, 90, 0)), 0, 0.1f);
}

TEST_F(DragTest, OnlyThePropPressedLastIsTakenOver) {
    Pull("Teddy", {-3, 2, 0});
    Pull("Ball", {3, 2, 0});
    // The target set by a press is still there after the release, so it is the later press on the
    // ball that replaces the teddy.
    EXPECT_EQ(zone->target.Get(), GameObject::Find("Ball"));
    // Moved by its transform and not by a finger, the teddy enters the zone without becoming its
    // target, so the zone has to ignore it.
    Prop("Teddy")->transform()->SetPosition({0, 0.5f, 0});  // the teddy rolls in by itself
    world.Frames(2);
    EXPECT_EQ(Drops(), 0);
    EXPECT_FALSE(Prop("Teddy")->IsReached);
    // The same zone still accepts the ball, which shows that the stray teddy did not use it up or
    // switch it off.
    Pull("Ball", {0, 0.5f, 0});
    EXPECT_EQ(Drops(), 1);
    EXPECT_TRUE(Prop("Ball")->IsReached);
}

TEST_F(DragTest, ResetHandsThePropBackAndItGlidesHome) {
    // With no prop taken over, the call must log and return without touching a null prop.
    zone->ResetVal();
    EXPECT_EQ(world.Log().Count("no prop to hand back"), 1u) << "nothing to hand back yet";
    Pull("Ball", {0, 0.5f, 0});
    // No frame runs between this call and the checks below, so the prop, its collider, the zone's
    // collider and the parent must all be restored at once.
    zone->ResetVal();
    DragObject* ball = Prop("Ball");
    EXPECT_FALSE(ball->IsReached);
    EXPECT_TRUE(ball->IsEnabled());
    EXPECT_TRUE(ball->collider->IsEnabled());
    EXPECT_TRUE(zone->collider->IsEnabled());
    EXPECT_EQ(ball->transform()->Parent(), nullptr);
    world.World().RunSeconds(1.5);
    EXPECT_NEAR(engine::Distance(ball->transform()->Position(), {3, 0.5f, 0}), 0, 1e-2);
    // The ball is handed back while still inside the box and the zone's collider is on again, so
    // this also shows that it was not taken straight back on its way out.
    EXPECT_FALSE(zone->Reached);
}

// The scene has a plain Camera but neither a CameraManager nor a CameraController, unlike the room
// above. The drag comes from an input script here, not from touches set by hand.
TEST(DragWithoutCamera, APressBeforeTheCameraRigExistsIsIgnoredWithAWarning) {
    test::TestWorld world;
    engine::RegisterUiInputActions(world.World());
    world.LoadSceneText(R"(scene: Test
objects:
  - {name: Main, tag: MainCamera, position: [0, 0, -5], components: [{type: Camera}]}
  - {name: Toy, components: [{type: BoxCollider}, {type: DragObject}]}
)");
    world.Frames(1);
    const std::string file = world.DataDir() + "/script.yaml";
    // The stream is a temporary, closed at the end of this statement, so the script is fully on
    // disk before Load reads it.
    std::ofstream(file) << "- drag: {object: Toy, to: [10, 10]}\n";
    ASSERT_TRUE(world.World().Service<engine::InputScript>().Load(file).empty());
    world.World().RunSeconds(0.5);
    // The drag is run over half a second, yet the warning must appear once and not on each frame.
    EXPECT_EQ(world.Log().Count("no camera to drag with yet"), 1u);
    EXPECT_EQ(GameObject::Find("Toy")->transform()->Position(), Vector3::Zero());
}

struct InteractablesTest : ::testing::Test {
    InteractablesTest() { test::Probe::EnsureRegistered(); }
    test::TestWorld world;
};

TEST(DoorTest, ADoorHandsItsStyleToTheControllerAboveIt) {
    // content is declared before the world that reads from it, so it is destroyed after the world.
    test::TempContent content;
    content.Write("build.yaml", "scenes: []\n");
    // The controller needs no more than the integer the door sets and a single state. The scene
    // refers to the file as anim/door, without the assets folder or the extension.
    content.Write("assets/anim/door.yaml",
                  "type: AnimationControllerAsset\nparameters: [{name: TypeOpen, type: Int}]\n"
                  "states: [{name: Shut, length: 1}]\n");
    test::TestWorld world(content.Dir());
    world.LoadSceneText(R"(scene: Test
objects:
  - name: Cupboard
    components: [{type: AnimationController, controller: {asset: anim/door}}]
    children: [{name: Door, components: [{type: Door, openType: 2}]}]
  - {name: Loose, components: [{type: Door}]}
)");
    world.Frames(1);
    auto* door = GameObject::Find("Cupboard/Door")->GetComponent<Door>();
    // The door has no controller of its own, so the value 2 has to arrive in the one on its
    // parent, Cupboard. Loose has no parent to look to and must end in one log entry.
    door->SetType();
    EXPECT_EQ(door->animator->GetInteger("TypeOpen"), 2);
    GameObject::Find("Loose")->GetComponent<Door>()->SetType();
    EXPECT_EQ(world.Log().Count("no AnimationController on the door"), 1u);
}

TEST_F(InteractablesTest, TheEnvironmentComesOnTheFirstTimeOnly) {
    world.LoadSceneText(R"(scene: Test
objects:
  - {name: Town, id: town, active: false}
  - {name: Gate, active: false, components: [{type: CityActivator, Environment: {ref: town}}]}
)");
    GameObject* gate = nullptr;
    // Find does not return inactive objects, so the gate, which starts switched off, is picked out
    // of the full list. The same behaviour lets the checks below use Find to tell whether Town is
    // on.
    for (GameObject* o : GameObject::AllObjects(true))
        if (o->Name() == "Gate") gate = o;
    ASSERT_NE(gate, nullptr);
    gate->SetActive(true);
    ASSERT_NE(GameObject::Find("Town"), nullptr);
    // Town is switched off by hand before the gate is cycled. If the gate acted on each
    // activation, Town would be back on and Find would return it.
    GameObject::Find("Town")->SetActive(false);
    gate->SetActive(false);
    gate->SetActive(true);
    EXPECT_EQ(GameObject::Find("Town"), nullptr);
}

TEST_F(InteractablesTest, LookAtHelpersAndTheScreenFollower) {
    world.LoadSceneText(R"(scene: Test
objects:
  - {name: Main, id: main, tag: MainCamera, position: [0, 0, -5], components: [{type: Camera}]}
  - {name: Player, tag: Player, position: [5, 0, 0]}
  - {name: Sign, components: [{type: HouseLookAt}]}
  - {name: Always, position: [0, 0, 5], components: [{type: LookAtCamera}]}
  - {name: Once, position: [0, 0, 5], components: [{type: LookAtCamera, lookOnlyOnAwake: true}]}
  - {name: Balloon, id: balloon, position: [1, 1, 0]}
  - name: Canvas
    components: [{type: UILayer}]
    children: [{name: Label, components: [{type: UIRect}, {type: WorldToScreen, ObjectToFollow: {ref: balloon}}]}]
)");
    world.Frames(1);
    // Sign stands at the origin and the player at x = 5, so facing the player means a forward of
    // +x.
    EXPECT_NEAR(GameObject::Find("Sign")->transform()->Forward().x, 1, 1e-4) << "turned to the player";
    EXPECT_NEAR(GameObject::Find("Always")->transform()->Forward().z, -1, 1e-4);
    // The camera moves to the same z as the two signs, 10 units to their left. One that keeps
    // turning now faces -x, while one that turned a single time still faces -z.
    GameObject::Find("Main")->transform()->SetPosition({-10, 0, 5});
    world.Frames(1);
    EXPECT_NEAR(GameObject::Find("Always")->transform()->Forward().x, -1, 1e-4) << "follows the camera";
    EXPECT_NEAR(GameObject::Find("Once")->transform()->Forward().z, -1, 1e-4) << "kept its first turn";
    // The expected point is worked out after the camera has moved, so the label passes only if it
    // was placed again in the last frame. It takes x and y from the projection and keeps z at 0.
    const Vector3 expected = engine::Camera::Main()->WorldToScreenPoint({1, 1, 0});
    const Vector3 label = GameObject::Find("Canvas/Label")->transform()->Position();
    EXPECT_NEAR(label.x, expected.x, 1e-3);
    EXPECT_NEAR(label.y, expected.y, 1e-3);
    EXPECT_EQ(label.z, 0);
    GameObject::Find("Main")->SetActive(false);
    world.Frames(1);  // no main camera: the label stays, nothing breaks
    EXPECT_NEAR(GameObject::Find("Canvas/Label")->transform()->Position().x, expected.x, 1e-3);
}

TEST_F(InteractablesTest, AFollowerWaitsForThePlayerThenKeepsToIt) {
    world.LoadSceneText(R"(scene: Test
objects:
  - {name: Popper, position: [5, 5, 5], components: [{type: FollowPlayer, Offset: [0, 1.2, 0]}]}
)");
    world.Frames(2);
    EXPECT_EQ(GameObject::Find("Popper")->transform()->Position(), (Vector3{5, 5, 5})) << "no player yet";
    // The player is made after the follower has already run two frames, so the follower has to go
    // on looking for it and not give up after its first try.
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({1, 0, 2});
    world.Frames(1);
    // One frame is enough to arrive exactly at the player plus the offset of 1.2 in y: the
    // follower jumps there and does not glide.
    EXPECT_EQ(GameObject::Find("Popper")->transform()->Position(), (Vector3{1, 1.2f, 2}));
    player->transform()->SetPosition({-3, 0, 0});
    world.Frames(1);
    EXPECT_EQ(GameObject::Find("Popper")->transform()->Position(), (Vector3{-3, 1.2f, 0}));
}

TEST_F(InteractablesTest, CollidersAreAddedWhereNoneIsAndTakenAwayAgain) {
    world.LoadSceneText(R"(scene: Test
objects:
  - name: Table
    components:
      - {type: MeshRenderer, shape: Box, size: [2, 0.1, 1]}
      - {type: MeshRenderer, shape: Box, size: [0.1, 1, 0.1]}
      - type: GenerateColliders
    children:
      - {name: Cake, components: [{type: MeshRenderer, shape: Cylinder}]}
      - {name: Plate, components: [{type: MeshRenderer, shape: Cylinder}, {type: BoxCollider, size: [3, 3, 3]}]}
      - {name: Label}
)");
    world.Frames(1);
    GameObject* table = GameObject::Find("Table");
    table->GetComponent<GenerateColliders>()->GanerateColliders();
    EXPECT_EQ(table->GetComponent<GenerateColliders>(), nullptr) << "gone at once";
    // Table has two renderers but gets a single collider, so the number of meshes on an object
    // does not multiply its colliders.
    EXPECT_EQ(table->GetComponents<engine::MeshCollider>().size(), 1u) << "one per piece";
    ASSERT_NE(GameObject::Find("Table/Cake")->GetComponent<engine::MeshCollider>(), nullptr);
    // A collider without triangles would exist but never be hit, so the mesh behind it is checked
    // as well.
    EXPECT_FALSE(
        GameObject::Find("Table/Cake")->GetComponent<engine::MeshCollider>()->mesh->Get()->triangles.empty());
    EXPECT_EQ(GameObject::Find("Table/Plate")->GetComponent<engine::MeshCollider>(), nullptr);
    EXPECT_EQ(GameObject::Find("Table/Plate")->GetComponent<engine::BoxCollider>()->size, (Vector3{3, 3, 3}));
    // Two entries stand for Table and Cake. Plate is passed over because it already has a
    // collider, and Label because it has nothing to draw.
    EXPECT_EQ(world.Log().Count("Add MeshCollider To Object Named "), 2u);
    EXPECT_TRUE(world.Log().Contains("Add MeshCollider To Object Named Cake"));
    world.Frames(2);
    // The first component removed itself once it had done its work, so a new one has to be added.
    // Removal takes all colliders at or below the table, including the box that Plate had from the
    // start.
    table->AddComponent<GenerateColliders>()->RemoveColliders();
    EXPECT_TRUE(table->GetComponentsInChildren<engine::Collider>().empty());
    EXPECT_EQ(table->GetComponent<GenerateColliders>(), nullptr);
}

TEST_F(InteractablesTest, APosedFigureIsFrozenIntoAStaticCopyWithItsMaterials) {
    world.LoadSceneText(R"(scene: Test
objects:
  - name: Kid
    id: kid
    position: [2, 0, 0]
    components:
      - {type: SkinnedMeshRenderer, material: {asset: materials/ball_red}, parts: [{bone: {ref: kid/Arm}, shape: Box}]}
      - {type: SkinMeshToMesh, skinmesh: {ref: kid, component: SkinnedMeshRenderer}}
    children: [{name: Arm, position: [0, 1, 0]}]
  - {name: Nobody, components: [{type: SkinMeshToMesh}]}
)");
    world.Frames(1);
    GameObject::Find("Kid")->GetComponent<SkinMeshToMesh>()->Convert();
    EXPECT_EQ(GameObject::Find("Kid")->GetComponent<SkinMeshToMesh>(), nullptr);
    // The copy is a separate object named SkinMeshToMesh. Kid stays in the scene and loses just
    // the converting component.
    GameObject* statue = GameObject::Find("SkinMeshToMesh");
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->transform()->Position(), (Vector3{2, 0, 0}));
    auto* renderer = statue->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->material->AssetPath(), "materials/ball_red");
    engine::Mesh* mesh = renderer->DrawnMesh();
    ASSERT_NE(mesh, nullptr);
    // A box has 6 faces of 2 triangles with 3 indices each, which makes 36.
    EXPECT_EQ(mesh->triangles.size(), 36u);
    // The bone is moved after the conversion. The arm was at height 1 and the box reaches 0.5
    // above it, hence 1.5, while a mesh still tied to the bone would reach 5.5.
    GameObject::Find("Kid/Arm")->transform()->SetLocalPosition({0, 5, 0});
    float top = -1;
    for (Vector3 v : mesh->vertices) top = std::max(top, v.y);
    EXPECT_FLOAT_EQ(top, 1.5f) << "the copy keeps the pose it was frozen in";
    // Nobody has no skinned mesh assigned, so the call must log once and return without using the
    // null reference.
    GameObject::Find("Nobody")->GetComponent<SkinMeshToMesh>()->Convert();
    EXPECT_EQ(world.Log().Count("no skinned mesh to convert"), 1u);
}

}  // namespace
