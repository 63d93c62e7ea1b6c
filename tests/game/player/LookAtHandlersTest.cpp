// The player's head looks toward a camera beside or behind it and faces forward when the camera is in
// front or the player runs; a non-player character's head turns to a player close in front of it.
#include "game/player/LookAtIKHandler.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/LookAtIK.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameManager.h"
#include "game/player/NPC_LookAtHandler.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The player's body has no gravity, so it does not fall away from the camera positions used below.
// Both heads are children named Head, found by path, and neither figure is turned, so front is +z.
constexpr const char* kScene = R"(
scene: Test
objects:
  - name: GameManager
    components:
      - {type: Lume.GameManager, Player: {ref: player, component: AnimationController}}
  - name: Player
    id: player
    components:
      - {type: RigidBody, useGravity: false}
      - {type: AnimationController}
      - {type: Lume.LookAtIKHandler, camera: {ref: cam, component: Camera}}
    children:
      - name: Head
        position: [0, 1.6, 0]
        components: [{type: LookAtIK}]
  - name: Camera
    id: cam
    components: [{type: Camera}]
  - name: Npc
    components:
      - {type: NPC_LookAtHandler}
    children:
      - name: Head
        position: [0, 1.6, 0]
        components: [{type: LookAtIK}]
)";

struct LookAtHandlersTest : ::testing::Test {
    test::TestWorld world;
    Lume::LookAtIKHandler* handler = nullptr;
    engine::LookAtIK* head = nullptr;
    engine::Transform* camera = nullptr;
    GameObject* npc = nullptr;

    void SetUp() override {
        world.LoadSceneText(kScene);
        handler = GameObject::Find("Player")->GetComponent<Lume::LookAtIKHandler>();
        head = GameObject::Find("Player/Head")->GetComponent<engine::LookAtIK>();
        camera = GameObject::Find("Camera")->transform();
        npc = GameObject::Find("Npc");
        // Keeps the NPC out of the player tests; the last test turns it on and counts its three
        // seconds from there.
        npc->SetActive(false);
    }
};

TEST_F(LookAtHandlersTest, TheHeadLooksOnlyWhileTheCameraIsOutsideTheFrontCone) {
    struct Case {
        Vector3 camera;
        float weight;  // after a second
    };
    // Positions are relative to a player standing at the origin. The camera's height of 2 does not
    // decide the result: the same height gives 1 behind and 0 in front.
    const Case cases[] = {
        {{0, 2, -4}, 1},      // behind
        {{4, 2, 0}, 1},       // beside: 90 degrees off the front
        {{0, 2, 4}, 0},       // in front: no look
        {{0, 0, 0}, 0},       // at the model's own place: no direction to look
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera.x << ", " << c.camera.y << ", " << c.camera.z);
        handler->w = 0;
        camera->SetPosition(c.camera);
        // A full fade takes 30 frames at 2 x dt per frame, so 60 frames leave the weight settled
        // at either end.
        world.Frames(60);
        EXPECT_NEAR(head->weight, c.weight, 1e-4f);
    }
}

TEST_F(LookAtHandlersTest, RunningFadesTheHeadOutWithinHalfASecond) {
    camera->SetPosition({0, 2, -4});
    world.Frames(60);
    // The fade below is timed from full weight, so the test stops if the head has not got there.
    ASSERT_EQ(head->weight, 1);
    // The player moves along +z, away from the camera, which stays behind it; the head therefore
    // lets go because of the speed and not the angle.
    GameObject::Find("Player")->GetComponent<engine::RigidBody>()->velocity = Vector3{0, 0, 1.5f};
    // Thirty frames take the weight from 1 to 0 in steps of 1/30, with one frame to spare.
    world.Frames(31);
    EXPECT_EQ(head->weight, 0);
    EXPECT_FALSE(handler->look);
}

TEST_F(LookAtHandlersTest, ReEnabledTheHandlerTicksOncePerFrame) {
    camera->SetPosition({0, 2, -4});
    head->weight = 0;
    handler->SetEnabled(false);
    world.Frames(10);
    EXPECT_EQ(head->weight, 0) << "no ticks while disabled";
    handler->SetEnabled(true);
    world.Frames(6);
    // Six steps of 1/30 make 0.2; a handler registered twice after being enabled again would reach
    // 0.4.
    EXPECT_NEAR(head->weight, 6 * 2.0f / 60, 1e-4f) << "one step of 2 x dt per frame";
}

TEST_F(LookAtHandlersTest, TheNpcLooksAtAPlayerCloseInFront) {
    npc->SetActive(true);
    auto* npcHead = GameObject::Find("Npc/Head")->GetComponent<engine::LookAtIK>();
    world.Frames(3 * 60 + 1);  // the player is looked up three seconds after the start
    // The target has to be the head and not the player's root, which would make the NPC look at
    // the feet.
    EXPECT_EQ(npcHead->target.Get(), GameObject::Find("Player/Head")->transform()) << "the player's head bone";
    struct Case {
        Vector3 player;
        bool look;
    };
    // The first two cases lie on either side of a range of 3. The last is only 2.55 away but about
    // 79 degrees off the front, so the angle rules it out.
    for (const Case c : {Case{{0, 0, 2.9f}, true}, Case{{0, 0, 3.1f}, false}, Case{{0, 0, -1}, false},
                         Case{{2.5f, 0, 0.5f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.player.x << ", " << c.player.z);
        GameObject::Find("Player")->transform()->SetPosition(c.player);
        // Enough frames for the weight to fade fully from the state that the case before left
        // behind.
        world.Frames(40);
        EXPECT_EQ(npc->GetComponent<NPC_LookAtHandler>()->look, c.look);
        EXPECT_NEAR(npcHead->weight, c.look ? 1 : 0, 1e-4f);
    }
}

}  // namespace
