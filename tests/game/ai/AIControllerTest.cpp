#include "game/ai/AIController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/LookAtIK.h"
#include "engine/nav/NavAgent.h"
#include "engine/scene/AssetDatabase.h"
#include "game/ai/AIState.h"
#include "game/ai/LookForPlayerCondition.h"
#include "game/player/CharacterController.h"
#include "tests/game/ai/AiTestSupport.h"

namespace {

using engine::Vector3;
using test::NpcOptions;
using test::NpcTest;

Lume::AIState* State(const char* path) { return engine::AssetDatabase::Get().Load<Lume::AIState>(path); }

float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST_F(NpcTest, NothingRunsBeforeTheGameManagerIsFound) {
    NpcOptions o;
    o.gameManagerActive = false;
    Load(o);
    const Vector3 start = npc->transform()->Position();
    Seconds(1);
    EXPECT_FALSE(ai->Init);
    EXPECT_LT(Flat(npc->transform()->Position(), start), 0.01);
    EXPECT_FALSE(ai->character->m_IsGrounded) << "the motor was not even fed a standstill";
    for (engine::GameObject* o : engine::GameObject::AllObjects(true))
        if (o->Name() == "GameManager") o->SetActive(true);
    Seconds(2);
    EXPECT_TRUE(ai->Init);
    EXPECT_EQ(ai->Player.Get(), player->transform());
    EXPECT_GT(npc->transform()->Position().z, start.z + 0.5) << "on its way to the waypoint";
}

TEST_F(NpcTest, ARouteOfOneWaypointIsDwelledAtAgainAndAgain) {
    Load({});
    int dwells = 0;
    bool staying = false;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        world.Frames(1);
        EXPECT_EQ(ai->CurrentWaypoint, 0);
        if (ai->Stay && !staying) ++dwells;
        staying = ai->Stay;
    }
    EXPECT_GE(dwells, 3) << "one second each, again as soon as it counts as there";
    EXPECT_LE(Flat(npc->transform()->Position(), {0, 0, 4}), 0.7);
}

// Walks the route in order, back to the first after the last, at walking pace (half a move vector).
TEST_F(NpcTest, PatrolWalksTheRouteInOrderAndLoops) {
    NpcOptions o;
    o.route = "[[3, 0, 3], [-3, 0, 3]]";
    Load(o);
    std::vector<int> order;
    float fastest = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        world.Frames(1);
        if (order.empty() || order.back() != ai->CurrentWaypoint) order.push_back(ai->CurrentWaypoint);
        fastest = std::max(fastest, ai->character->m_ForwardAmount);
    }
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 0);
    EXPECT_EQ(Agent()->speed, 0.5f);
    EXPECT_NEAR(fastest, 0.5, 0.05) << "a walk, never a run";
}

// Sight within the cone unless a wall is in the way; hearing behind: detected close, only looking
// around farther off (the animation controller goes to its LookAround state), nothing beyond the far
// radius or the view radius.
TEST_F(NpcTest, SeesInFrontHearsBehindAndWallsBlockSight) {
    NpcOptions o;
    o.state = "ai/remain";
    o.extraObjects = R"(  - name: Wall
    layer: Wall
    position: [4, 1, 4]
    components: [{type: BoxCollider, size: [2, 2, 0.2]}]
)";
    Load(o);
    auto* look = engine::AssetDatabase::Get().Load<Lume::LookForPlayerCondition>("ai/look");
    ASSERT_NE(look, nullptr);
    struct Case {
        const char* where;
        Vector3 at;
        bool noticed;
        bool lookingAround;
        const char* state;  ///< cross-faded to, or empty
    };
    const Case cases[] = {
        {"ahead in the open", {0, 0, 6}, true, false, "Detect"},
        {"ahead behind the wall", {6, 0, 6}, false, false, ""},
        {"close behind", {0, 0, -1.5f}, true, false, "DetectFromBack"},
        {"behind, within the far radius", {0, 0, -4}, false, true, "LookAround"},
        {"behind, beyond the far radius", {0, 0, -7}, false, false, ""},
        {"ahead beyond the view radius", {0, 0, 11}, false, false, ""},
    };
    engine::AnimationController* animator = ai->m_Animator.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        animator->Play("Grounded");
        animator->SetBool("LookingAround", false);
        world.Frames(1);
        MovePlayer(c.at);
        EXPECT_EQ(look->Condition(*ai), c.noticed);
        EXPECT_EQ(animator->GetBool("LookingAround"), c.lookingAround);
        world.Frames(1);
        EXPECT_EQ(std::string(animator->IsInTransition() ? animator->NextState().name : animator->CurrentState().name),
                  *c.state ? c.state : "Grounded");
    }
}

// Seen while patrolling: the character turns toward the player, runs after it and catches it; the catch's
// cut-scene is started once and plays to its end, however long the catch state stays current.
TEST_F(NpcTest, PatrolDetectChaseCatchPlaysTheCutsceneThroughOnce) {
    NpcOptions o;
    o.route = "[[0, 0, 6], [0, 0, -6]]";
    Load(o);
    EXPECT_EQ(ai->CurrentState.Get(), State("ai/patrol"));
    MovePlayer({3, 0, 8});
    float fastest = 0;
    int chasing = 0;  // frames in the chase state before this one
    for (int frame = 0; frame < 60 * 8 && ai->CurrentState.Get() != State("ai/caught"); ++frame) {
        world.Frames(1);
        // The chase's action has run (it makes the player the target); the look-at follows a frame later.
        if (chasing >= 1) {
            EXPECT_EQ(Agent()->speed, 1.0f);
        }
        if (chasing >= 2) {
            EXPECT_TRUE(ai->Detect);
            EXPECT_EQ(ai->LookAt->weight, 1.0f);
        }
        chasing = ai->CurrentState.Get() == State("ai/chase") ? chasing + 1 : 0;
        fastest = std::max(fastest, ai->character->m_ForwardAmount);
    }
    ASSERT_EQ(ai->CurrentState.Get(), State("ai/caught"));
    world.Frames(1);
    EXPECT_GT(fastest, 0.75) << "it ran";
    EXPECT_LT(engine::Distance(npc->transform()->Position(), player->transform()->Position()), 1);
    EXPECT_TRUE(ai->CaughtPlayed);
    Seconds(1.5);
    EXPECT_EQ(CaughtEnds(), 0) << "two seconds long";
    Seconds(3);
    EXPECT_EQ(CaughtEnds(), 1) << "played through once";
}

TEST_F(NpcTest, LosingThePlayerFallsBackToThePatrol) {
    NpcOptions o;
    o.state = "ai/chase";
    Load(o);
    MovePlayer({0, 0, -14});
    world.Frames(2);
    EXPECT_EQ(ai->CurrentState.Get(), State("ai/patrol"));
    EXPECT_FALSE(ai->Detect);
}

// The agent plans from where the motor took the character: a small gap is closed by moving the agent's
// object, a gap of more than half a metre by a warp (which plans the path afresh).
TEST_F(NpcTest, AgentFollowsTheBodyAndIsWarpedWhenLeftBehind) {
    NpcOptions o;
    o.route = "[[0, 0, 12]]";
    Load(o);
    Seconds(1.5);
    ASSERT_NEAR(Agent()->velocity.Magnitude(), 0.5, 0.05) << "walking";
    npc->transform()->SetPosition(npc->transform()->Position() + Vector3{0.3f, 0, 0});
    world.World().RunFrames(2);
    EXPECT_LE(Flat(Agent()->transform()->Position(), npc->transform()->Position()), 0.1);
    EXPECT_NEAR(Agent()->velocity.Magnitude(), 0.5, 0.05) << "slid along: still walking";
    npc->transform()->SetPosition(npc->transform()->Position() + Vector3{-2, 0, 0});
    const Vector3 body = npc->transform()->Position();
    world.World().RunFrames(2);
    EXPECT_LE(Flat(Agent()->transform()->Position(), body), 0.2);
    EXPECT_LT(Agent()->velocity.Magnitude(), 0.3) << "warped: it starts again from a standstill";
}

TEST_F(NpcTest, MissingRouteOrEyesWarnOnceAndDoNotStopTheGame) {
    NpcOptions o;
    o.route = "[]";
    o.eyes = "null";
    Load(o);
    Seconds(1);
    MovePlayer({0, 0, -1.5f});
    Seconds(0.5);
    EXPECT_EQ(world.Log().Count("patrols an empty route"), 1u);
    EXPECT_EQ(world.Log().Count("has no Eyes"), 1u);
    EXPECT_NE(ai->CurrentState.Get(), State("ai/patrol")) << "heard, though it cannot see";
}

// Two transitions that both pick a real state: the later one decides. Picking RemainInState changes
// nothing, not even the reaction flags.
TEST_F(NpcTest, TheLastTransitionToARealStateWinsAndRemainInStateKeepsTheFlags) {
    NpcOptions o;
    o.state = "ai/remain";
    Load(o);
    Lume::AIState both;
    both.Transitions = {{nullptr, nullptr, State("ai/chase")}, {nullptr, nullptr, State("ai/caught")}};
    ai->CurrentState = &both;
    both.CheckTransition(*ai);
    EXPECT_EQ(ai->CurrentState.Get(), State("ai/caught"));

    Lume::AIState stay;
    stay.Transitions = {{nullptr, nullptr, State("ai/remain")}, {nullptr, nullptr, nullptr}};
    ai->CurrentState = &stay;
    ai->Reacting = ai->SingleReaction = true;
    stay.CheckTransition(*ai);
    EXPECT_EQ(ai->CurrentState.Get(), &stay);
    EXPECT_TRUE(ai->Reacting && ai->SingleReaction);
    ai->TransitionToState(&stay);
    EXPECT_FALSE(ai->Reacting || ai->SingleReaction) << "choosing the current state again clears them";
    ai->CurrentState = State("ai/remain");
}

// Once per entry into the state, or again each time the last reaction has finished ("Interacting"
// cleared); while it plays the agent is held.
TEST_F(NpcTest, ReactionsPlayOncePerEntryOrAgainWhenTheLastOneEnds) {
    struct Case {
        const char* state;
        int atLeast, atMost;
    };
    for (const Case& c : {Case{"ai/react_once", 1, 1}, Case{"ai/react_again", 4, 8}}) {
        SCOPED_TRACE(c.state);
        NpcOptions o;
        o.state = c.state;
        Load(o);
        int reactions = 0;
        bool playing = false;
        for (int frame = 0; frame < 60 * 3; ++frame) {
            world.Frames(1);
            const bool now = ai->m_Animator->CurrentState().IsName("Surprised");
            if (now && !playing) ++reactions;
            if (now && ai->Reacting) {
                EXPECT_TRUE(Agent()->isStopped);
            }
            playing = now;
        }
        EXPECT_GE(reactions, c.atLeast);
        EXPECT_LE(reactions, c.atMost);
    }
}

// While "Detect" plays the character turns toward the player about the vertical axis; a state whose
// curve is 0 does not turn it.
TEST_F(NpcTest, DetectStateTurnsTheCharacterTowardThePlayerByItsCurve) {
    NpcOptions o;
    o.state = "ai/remain";
    o.player = {6, 0, 0};
    Load(o);
    ai->SetTarget(nullptr);  // standing still: only the state turns it
    const auto yaw = [&] { return npc->transform()->EulerAngles().y; };
    ai->m_Animator->Play("Stare");
    world.Frames(2);
    const float before = yaw();
    world.Frames(20);
    EXPECT_NEAR(yaw(), before, 0.01);
    ai->m_Animator->Play("Detect");
    world.Frames(45);
    EXPECT_NEAR(yaw(), 90, 2);
    EXPECT_NEAR(npc->transform()->Up().y, 1, 1e-4) << "upright";
}

TEST_F(NpcTest, DirFromAngelAddsTheOwnYawUnlessGlobal) {
    Load({});
    npc->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    const Vector3 global = ai->DirFromAngel(0, true);
    const Vector3 local = ai->DirFromAngel(0, false);
    EXPECT_NEAR(global.z, 1, 1e-5);
    EXPECT_NEAR(local.x, 1, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-6);
}

}  // namespace
