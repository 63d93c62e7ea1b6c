/*
 * Checks the component that fades the weight of an IK solver over time. One character carries two
 * solvers and the fader, and a test starts a fade, runs frames and reads the weights. A fade makes
 * its first write inside the starting call and goes on from frame to frame, so after n frames it
 * has taken n + 1 steps. Fades started on the same solver run side by side, and their starting
 * order decides which value remains.
 */
#include "game/player/LerpValue.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/LookAtIK.h"
#include "tests/TestSupport.h"

namespace {

struct LerpValueTest : ::testing::Test {
    test::TestWorld world;
    engine::GameObject* character = nullptr;
    engine::LookAtIK* look = nullptr;
    engine::FullBodyBipedIK* body = nullptr;
    LerpValue* lerp = nullptr;

    void SetUp() override {
        world.LoadSceneText("scene: Empty\nobjects: []\n");
        character = engine::GameObject::Create("Character");
        look = character->AddComponent<engine::LookAtIK>();
        body = character->AddComponent<engine::FullBodyBipedIK>();
        lerp = character->AddComponent<LerpValue>();
        // The two-number Lerp takes no solver and fades this one.
        lerp->IK = look;
        world.Frames(1);
    }
};

TEST_F(LerpValueTest, FadeWritesInItsFirstFrameAndLandsExactlyOnTheEnd) {
    // A start value away from both ends shows that the fade begins at 0 and not at the current
    // weight: the first write gives about 0.033.
    look->weight = 0.7f;
    lerp->Lerp(look);
    const float dt = engine::Time::DeltaTime();
    EXPECT_NEAR(look->weight, dt / 0.5f, 1e-5) << "the first write is in the starting frame";
    world.Frames(40);
    EXPECT_EQ(look->weight, 1);
}

TEST_F(LerpValueTest, EachOperationFadesItsSolverTheDocumentedWay) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*start)(LerpValue&, engine::LookAtIK*, engine::FullBodyBipedIK*);
        bool onBody;
        float from, to;
    };
    const Case cases[] = {
        {"Lerp(start, end)", [](LerpValue& l, engine::LookAtIK*, engine::FullBodyBipedIK*) { l.Lerp(1, 0); },
         false, 1, 0},
        {"Lerp(look)", [](LerpValue& l, engine::LookAtIK* k, engine::FullBodyBipedIK*) { l.Lerp(k); }, false,
         0, 1},
        {"Lerp(body)", [](LerpValue& l, engine::LookAtIK*, engine::FullBodyBipedIK* b) { l.Lerp(b); }, true,
         0, 1},
        {"Unlerp(look)", [](LerpValue& l, engine::LookAtIK* k, engine::FullBodyBipedIK*) { l.Unlerp(k); },
         false, 1, 0},
        {"Unlerp(body)", [](LerpValue& l, engine::LookAtIK*, engine::FullBodyBipedIK* b) { l.Unlerp(b); },
         true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The solver that is not faded has to keep this 0.5 throughout.
        look->weight = body->weight = 0.5f;
        c.start(*lerp, look, body);
        world.Frames(15);  // half-way
        engine::IKComponent* faded = c.onBody ? static_cast<engine::IKComponent*>(body) : look;
        engine::IKComponent* other = c.onBody ? static_cast<engine::IKComponent*>(look) : body;
        // Sixteen steps of 1/60 s in a fade of 0.5 s make 0.533, or 0.467 for a fade out. The
        // tolerance of 0.02 still excludes the untouched 0.5.
        EXPECT_NEAR(faded->weight, c.from + (c.to - c.from) * (16.0f / 60 / 0.5f), 0.02f);
        EXPECT_EQ(other->weight, 0.5f);
        world.Frames(30);
        EXPECT_EQ(faded->weight, c.to);
    }
}

TEST_F(LerpValueTest, AFadeDoesNotStopOneAlreadyRunningAndTheLaterWriterWins) {
    lerp->Lerp(look);
    lerp->Unlerp(look);
    world.Frames(10);
    // After 11 steps the fade in writes 0.367 and the fade out 0.633, so a value above 0.5 tells
    // which one wrote last.
    EXPECT_GT(look->weight, 0.5f) << "the fade out, started later, writes last";
    world.Frames(40);
    EXPECT_EQ(look->weight, 0);
}

TEST_F(LerpValueTest, DurationOfZeroOrLessEndsAtOnceWithoutWriting) {
    for (float duration : {0.0f, -1.0f}) {
        lerp->Duration = duration;
        look->weight = 0.3f;
        lerp->Lerp(look);
        world.Frames(2);
        // Neither the start value 0 nor the end value 1 replaces the old weight.
        EXPECT_EQ(look->weight, 0.3f);
    }
}

TEST_F(LerpValueTest, RoutinesAreReturnedUnstarted) {
    look->weight = 0.3f;
    // Calling Learping only builds the routine; without a start not even the first write happens.
    engine::Routine routine = lerp->Learping(look);
    world.Frames(3);
    EXPECT_EQ(look->weight, 0.3f);
}

TEST_F(LerpValueTest, MissingIkIsReportedAndNothingRuns) {
    lerp->IK = nullptr;
    lerp->Lerp(0, 1);
    world.Frames(2);
    EXPECT_TRUE(world.Log().Contains("LerpValue on Character: no IK component to fade"));
}

TEST_F(LerpValueTest, IkDestroyedDuringTheFadeEndsIt) {
    lerp->Lerp(body);
    world.Frames(3);
    // About a tenth of a second into the half-second fade, so its routine still has steps to go
    // when the solver disappears.
    engine::Object::DestroyImmediate(body);
    world.Frames(40);
    EXPECT_EQ(character->GetComponent<engine::FullBodyBipedIK>(), nullptr);
}

}  // namespace
