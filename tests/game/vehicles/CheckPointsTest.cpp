// The checkpoint course: gates passed in order by the tagged vehicle only, the counter from 0/n to n/n
// with its shake, the end once, and the mended faults: a second Init counts the course once, an empty
// course shows 0/0 and starts nothing.
#include "game/vehicles/CheckPoints.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/TextField.h"
#include "tests/TestSupport.h"

namespace {

using engine::GameObject;

// The gates stand ten units apart on the z axis and are one unit deep, so Gate1 covers z 9.5 to
// 10.5. Both vehicles are spheres without gravity, which keeps them from falling off the axis
// where a test puts them; what sets them apart for the course is the tag, which the boat lacks.
constexpr const char* kScene = R"(
scene: Test
objects:
  - name: Counter
    id: counter
    components: [{type: TextField}, {type: Tween, id: Shake, kind: PunchScale, to: [0.3, 0.3, 0.3], duration: 0.2}]
  - name: Course
    id: course
    components:
      - {type: RigidBody, isKinematic: true}
      - type: CheckPoints
        CheckpointText: {ref: counter, component: TextField}
        CheckpointTween: {ref: counter, component: Tween}
    children:
      - {name: Gate1, position: [0, 0, 10], components: [{type: BoxCollider, size: [4, 4, 1], isTrigger: true}]}
      - {name: Gate2, position: [0, 0, 20], components: [{type: BoxCollider, size: [4, 4, 1], isTrigger: true}]}
      - {name: Gate3, position: [0, 0, 30], components: [{type: BoxCollider, size: [4, 4, 1], isTrigger: true}]}
  - name: JetSki
    tag: JetSki
    components:
      - {type: RigidBody, useGravity: false}
      - {type: SphereCollider, radius: 0.5}
  - name: Boat
    position: [5, 0, 0]
    components:
      - {type: RigidBody, useGravity: false}
      - {type: SphereCollider, radius: 0.5}
)";

struct CheckPointsTest : ::testing::Test {
    test::TestWorld world;
    CheckPoints* course = nullptr;

    void SetUp() override {
        world.LoadSceneText(kScene);
        course = GameObject::Find("Course")->GetComponent<CheckPoints>();
        // Counts how often the end is reported, so a test can tell once from twice.
        course->OnEnd.AddListener([this] { ++ends; });
        world.Frames(1);
    }
    static std::string Counter() { return GameObject::Find("Counter")->GetComponent<engine::TextField>()->text; }
    int ends = 0;
    // Puts the vehicle into a gate, then four units on, with frames after each jump for the
    // physics to see it. At z + 4 the sphere is clear of the gate behind and the one ahead: from
    // the gate at 10 it ends up covering 13.5 to 14.5, and the next gate begins at 19.5. Each
    // visit is thus an entry of its own.
    void Visit(const char* vehicle, float z) {
        GameObject::Find(vehicle)->transform()->SetPosition({0, 0, z});
        world.Frames(3);
        GameObject::Find(vehicle)->transform()->SetPosition({0, 0, z + 4});
        world.Frames(3);
    }
};

TEST_F(CheckPointsTest, CountsTheGatesInOrderAndEndsOnce) {
    course->Init();
    EXPECT_EQ(Counter(), "0/3");
    EXPECT_TRUE(course->CheckPointPoints[0]->gameObject()->ActiveSelf());
    // The second gate is off until the first is passed, which is why the early visit at z = 20
    // below counts nothing.
    EXPECT_FALSE(course->CheckPointPoints[1]->gameObject()->ActiveSelf());
    Visit("Boat", 10);
    EXPECT_EQ(Counter(), "0/3") << "another tag does not count";
    Visit("JetSki", 20);
    EXPECT_EQ(Counter(), "0/3") << "a gate out of turn is not there to pass";
    for (float z : {10.0f, 20.0f, 30.0f}) Visit("JetSki", z);
    EXPECT_EQ(Counter(), "3/3");
    EXPECT_EQ(ends, 1);
    Visit("JetSki", 30);
    EXPECT_EQ(ends, 1) << "once";
}

TEST_F(CheckPointsTest, ASecondInitCountsTheCourseOnce) {
    course->Init();
    course->Init();
    // Adding the three gates again would give 6 and a counter of "0/6".
    EXPECT_EQ(course->total, 3);
    EXPECT_EQ(Counter(), "0/3");
}

TEST(CheckPoints, AnEmptyCourseShowsNoneAndStartsNothing) {
    test::TestWorld world;
    world.LoadSceneText(R"(
scene: Test
objects:
  - name: Counter
    id: counter
    components: [{type: TextField}]
  - name: Course
    components:
      - type: CheckPoints
        CheckpointText: {ref: counter, component: TextField}
)");
    // No gates and no tween bound: Init has to cope with both.
    auto* course = GameObject::Find("Course")->GetComponent<CheckPoints>();
    bool started = false;
    course->OnStart.AddListener([&] { started = true; });
    course->Init();
    EXPECT_EQ(GameObject::Find("Counter")->GetComponent<engine::TextField>()->text, "0/0");
    EXPECT_FALSE(started);
}

}  // namespace
