// The IK pass for N characters, each with two arms and two legs reaching for targets that move every
// frame (hands with bend goals) and a head looking at a moving point: the cost of IKSystem::Solve alone,
// reported per character.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/ik/IKSystem.h"
#include "engine/ik/LookAtIK.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The parent is set first, so `at` is an offset from the parent and not a world position.
Transform* Bone(const char* name, Transform* parent, Vector3 at) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetParent(parent, false);
    t->SetLocalPosition(at);
    return t;
}

// Builds a slightly bent chain. The middle joint sits 0.02 off the straight line in z and the end
// returns to it, since a perfectly straight limb would not define a plane to bend in. With a step
// of -0.3 in x, the elbow is at (-0.3, 0, -0.02) and the hand at (-0.6, 0, 0) from the upper bone.
Transform* Limb(const char* upper, const char* lower, const char* end, Transform* parent, Vector3 root,
                Vector3 step) {
    Transform* u = Bone(upper, parent, root);
    Transform* l = Bone(lower, u, step + Vector3{0, 0, -0.02f});
    Bone(end, l, step + Vector3{0, 0, 0.02f});
    return u;
}

struct Crowd {
    engine::World world;
    std::vector<Transform*> targets;

    explicit Crowd(int n) : world(bench::ContentWorld()) {
        world.CreateScene("Bench", "", 0);
        for (int i = 0; i < n; ++i) {
            GameObject* character = GameObject::Create("Character");
            // Ten characters to a row, 2 units apart; the integer division picks the row.
            // Character 23 stands at (6, 0, 4).
            character->transform()->SetPosition({static_cast<float>(i % 10) * 2, 0, static_cast<float>(i / 10) * 2});
            character->AddComponent<engine::AnimationController>();
            Transform* hips = Bone("Hips", character->transform(), {0, 1, 0});
            Transform* chest = Bone("Chest", hips, {0, 0.3f, 0});
            Limb("LeftUpperArm", "LeftLowerArm", "LeftHand", chest, {-0.2f, 0.2f, 0}, {-0.3f, 0, 0});
            Limb("RightUpperArm", "RightLowerArm", "RightHand", chest, {0.2f, 0.2f, 0}, {0.3f, 0, 0});
            Limb("LeftUpperLeg", "LeftLowerLeg", "LeftFoot", hips, {-0.1f, 0, 0}, {0, -0.45f, 0});
            Limb("RightUpperLeg", "RightLowerLeg", "RightFoot", hips, {0.1f, 0, 0}, {0, -0.45f, 0});
            Transform* head = Bone("Head", chest, {0, 0.35f, 0});

            auto* body = character->AddComponent<engine::FullBodyBipedIK>();
            // Every target is recorded as it is made, so MoveTargets reaches all seven of each
            // character. Positions are relative to the character.
            auto target = [&](Vector3 at) {
                Transform* t = Bone("Target", character->transform(), at);
                targets.push_back(t);
                return t;
            };
            // The target is about 0.47 from the shoulder and the arm is about 0.6 long, so the
            // elbow has to bend.
            body->leftHand = {target({-0.4f, 1.2f, 0.3f}), 1, 1};
            body->rightHand = {target({0.4f, 1.2f, 0.3f}), 1, 1};
            // About 0.906 from the top of a leg about 0.901 long, so this target starts just
            // beyond full stretch.
            body->leftFoot = {target({-0.1f, 0.1f, 0.1f}), 1, 0};
            body->rightFoot = {target({0.1f, 0.1f, -0.1f}), 1, 0};
            body->leftArm = {target({-0.5f, 1.0f, -0.5f}), 1};
            body->rightArm = {target({0.5f, 1.0f, -0.5f}), 1};
            auto* look = head->gameObject()->AddComponent<engine::LookAtIK>();
            look->target = target({1, 1.6f, 2});
        }
        world.Frame();
    }

    // The step is added to the current position, so it accumulates. One call moves a target by at
    // most 0.0005, and the sine turns the drift back after about 31 frames, keeping it within
    // roughly 0.01.
    void MoveTargets(int frame) {
        const float wobble = 0.05f * std::sin(static_cast<float>(frame) * 0.1f);
        for (Transform* t : targets) t->SetLocalPosition(t->LocalPosition() + Vector3{wobble, 0, 0} * 0.01f);
    }
};

void IkSolve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Crowd crowd(n);
    int frame = 0;
    for (auto _ : state) {
        // Moving the targets is left out of the time, and no world frame runs in the loop, so only
        // Solve is measured.
        state.PauseTiming();
        crowd.MoveTargets(frame++);
        state.ResumeTiming();
        engine::IKSystem::Get().Solve();
    }
    state.SetItemsProcessed(state.iterations() * n);  // items per second: characters solved
}

}  // namespace

BENCHMARK(IkSolve)->Arg(100);
