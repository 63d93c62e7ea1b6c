// The water gun: the marker wanders between poses, never the same twice; spraying at the target fills
// the hit gauge in 112 steps and every spraying step drains the water, 10,000 of them emptying it; the
// sounds are spaced; the lists fire failure first. The keyboard control and the bomb button.
#include "game/vehicles/GunMechanics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/platform/RunRecord.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/vehicles/BombTrigger.h"
#include "game/vehicles/PeeGun.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::GameObject;
using engine::Input;

// Two flags and a single state without transitions: the tests read the flags the gun sets, not a
// picture.
constexpr const char* kKid = R"(type: AnimationControllerAsset
parameters: [{name: Hit, type: Bool}, {name: Dodge, type: Bool}]
states: [{name: Idle, length: 1, loop: true}]
)";

// The nozzle at the origin sprays along +z at the kid 5 m away; the poses lie around the kid.
std::string GunScene(const std::string& gunFields, const std::string& poses) {
    // The poses go in as the value of children. The fields are appended at the very end, so they
    // land in the GunMechanics component and must have its eight-space indent.
    return R"(scene: Test
objects:
  - {name: Failed, id: failed, components: [{type: Test.Probe}]}
  - {name: Done, id: done, components: [{type: Test.Probe}]}
  - name: Rig
    id: rig
    components:
      - {type: Lume.CameraManager, InitFromGameManager: false, DefaultCameraShaker: {ref: rig, component: ImpulseSource}}
      - {type: ImpulseSource}
  - name: Kid
    id: kid
    layer: Target
    position: [0, 1, 5]
    components:
      - {type: SphereCollider, radius: 0.6}
      - {type: AnimationController, controller: {asset: anim/kid}}
  - {name: Wall, position: [0, 1, 9], components: [{type: BoxCollider, size: [20, 5, 1]}]}
  - name: Poses
    id: poses
    children: )" +
           poses + R"(
  - {name: Nozzle, id: nozzle, position: [0, 1, 0], components: [{type: ParticleEffect, playOnAwake: false}]}
  - {name: Splash, id: splash, components: [{type: ParticleEffect, playOnAwake: false}]}
  - name: Sounds
    id: sounds
    components: [{type: AudioSource, playOnAwake: false}]
    children: [{name: Voice, components: [{type: AudioSource, playOnAwake: false}]}]
  - name: Canvas
    id: canvas
    components: [{type: UILayer}]
    children:
      - {name: Water, components: [{type: UIRect}, {type: Slider}]}
      - {name: Hits, components: [{type: UIRect}, {type: Slider}]}
      - {name: Cross, components: [{type: UIRect}, {type: Image}]}
  - name: Marker
    id: marker
    position: [0, 1, 5]
    components:
      - type: GunMechanics
        Impact: {ref: splash, component: ParticleEffect}
        PeeParticle: {ref: nozzle, component: ParticleEffect}
        AttackGuage: {ref: canvas/Water, component: Slider}
        EnemyDamageGuage: {ref: canvas/Hits, component: Slider}
        CrossHair: {ref: canvas/Cross, component: Image}
        onTarget: [0, 1, 0, 1]
        offTarget: [1, 0, 0, 1]
        AimPoints: {ref: poses}
        Target: {ref: kid, component: AnimationController}
        layerMask: [Target]
        _audioSource: {ref: sounds, component: AudioSource}
        BabyAudioSource: {ref: sounds/Voice, component: AudioSource}
        OnCompleteEvents: [{target: done, call: Test.Probe.Ping}]
        OnFailedEvents: [{target: failed, call: Test.Probe.Ping}]
)" + gunFields;
}

// The farthest pose lies about 0.14 from the kid's centre, well inside its radius of 0.6, so the
// spray hits at each of the three.
constexpr const char* kNearPoses =
    "[{name: P0, position: [0, 1, 5]}, {name: P1, position: [0.1, 1, 5]}, {name: P2, position: [-0.1, 1.1, "
    "5]}]";
// The fixture makes these clips: 0.3 s for hit and miss, 5 s for the giggle. The lengths matter to
// the test on spacing.
constexpr const char* kSounds =
    "        HitSfx: [{asset: sounds/hit}]\n        DodgeSfx: [{asset: sounds/miss}]\n        BabySfx: "
    "[{asset: sounds/giggle}]\n";

struct GunMechanicsTest : ::testing::Test {
    GunMechanicsTest() {
        // The scenes name the type Test.Probe, so it has to be known before one is loaded.
        test::Probe::EnsureRegistered();
        // Gives layer 12 the name Target, which the kid's layer and the gun's layerMask both use.
        content.Write("build.yaml", "scenes: []\nlayers:\n  12: Target\n");
        content.Write("assets/anim/kid.yaml", kKid);
        content.Write("assets/sounds/hit.yaml", "type: AudioClip\ntones: [{seconds: 0.3}]\n");
        content.Write("assets/sounds/miss.yaml", "type: AudioClip\ntones: [{seconds: 0.3}]\n");
        content.Write("assets/sounds/giggle.yaml", "type: AudioClip\ntones: [{seconds: 5}]\n");
        world = std::make_unique<test::TestWorld>(content.Dir());
    }
    void Load(const std::string& fields = kSounds, const std::string& poses = kNearPoses) {
        world->LoadSceneText(GunScene(fields, poses));
        gun = GameObject::Find("Marker")->GetComponent<GunMechanics>();
    }
    // Physics steps (0.02 s each, one a frame) with the spray button held or not.
    void Steps(int steps, bool spraying) {
        // The button keeps this state after the steps, until the next call changes it.
        Input::Get().SetButton("Pee", spraying);
        for (int i = 0; i < steps; ++i) world->World().Frame(0.02);
    }
    static int Pings(const char* name) { return GameObject::Find(name)->GetComponent<test::Probe>()->pings; }
    size_t Played(const std::string& clip) const {
        size_t n = 0;
        for (const auto& s : engine::RunRecord::Get().sounds) n += s.clip.find(clip) != std::string::npos;
        return n;
    }

    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
    GunMechanics* gun = nullptr;
};

TEST_F(GunMechanicsTest, TheMarkerNeverGoesToTheSamePoseTwiceInARowAndNeverFirstToPoseZero) {
    // A move and its wait take about 0.1 s, or five steps, so 400 steps leave ample room for
    // twelve moves.
    Load("        movementDuration: 0.05\n        waitBeforeMoving: 0.05\n" + std::string(kSounds));
    std::vector<int> picked;  // each move changes the pose, so each change is a move
    // The last pose starts as 0, as oldPoint does, so the value before the first move is not taken
    // for a pick.
    for (int step = 0, last = 0; step < 400 && picked.size() < 12; ++step) {
        Steps(1, false);
        if (gun->oldPoint != last) picked.push_back(last = gun->oldPoint);
    }
    ASSERT_GE(picked.size(), 12u);
    EXPECT_NE(picked.front(), 0);
    std::set<int> seen(picked.begin(), picked.end());
    EXPECT_EQ(seen.size(), 3u) << "every pose comes up";
    // A long wait keeps the marker from setting off again, and 25 steps, half a second, let the
    // move under way finish.
    gun->waitBeforeMoving = 100;
    Steps(25, false);
    const engine::Vector3 pose = GameObject::Find("Poses")->transform()->GetChild(gun->oldPoint)->Position();
    EXPECT_NEAR(engine::Distance(gun->transform()->Position(), pose), 0, 1e-4) << "a move ends on its pose";
}

// Steps in which the marker is still picking its pose do not spray, so the hits are counted as they land.
TEST_F(GunMechanicsTest, OneHundredAndTwelveHittingStepsCompleteAndTheGaugesFollow) {
    Load();
    int hits = 0, sprays = 0;
    // A hit adds 0.9 to the damage: 111 make 99.9 and the 112th passes 100. The limit of 200
    // sprays ends the loop if completion does not come.
    while (Pings("Done") == 0 && sprays < 200) {
        // Taken before the step, since a step counts as a hit or a spray only if these values
        // moved.
        const float damage = gun->currentDamageStatus, water = gun->TotalAmount;
        Steps(1, true);
        // Completing removes the marker and the gun with it, so the gun is read only while the
        // marker is found.
        if (GameObject::Find("Marker")) {
            hits += gun->currentDamageStatus > damage;
            sprays += gun->TotalAmount < water;
        }
        // One hit before the end, the last moment at which everything can be read.
        if (hits == 111 && Pings("Done") == 0) {
            EXPECT_NEAR(gun->currentDamageStatus, 99.9f, 0.01f);
            EXPECT_NEAR(GameObject::Find("Canvas/Hits")->GetComponent<engine::Slider>()->Value(), 0.999f,
                        1e-4);
            // Each spraying step takes a ten-thousandth of the water, so 111 steps leave 1 -
            // 0.0111.
            EXPECT_NEAR(GameObject::Find("Canvas/Water")->GetComponent<engine::Slider>()->Value(),
                        1 - 0.0111f, 1e-4);
            auto* kid = GameObject::Find("Kid")->GetComponent<engine::AnimationController>();
            EXPECT_TRUE(kid->GetBool("Hit"));
            EXPECT_FALSE(kid->GetBool("Dodge"));
            EXPECT_EQ(GameObject::Find("Canvas/Cross")->GetComponent<engine::Image>()->color,
                      (engine::Color{0, 1, 0, 1}));
            EXPECT_NE(engine::CameraSystem::Get().Shake(engine::Time::GameTime()), engine::Vector3::Zero());
            EXPECT_TRUE(GameObject::Find("Splash")->GetComponent<engine::ParticleEffect>()->IsPlaying());
        }
    }
    EXPECT_EQ(Pings("Done"), 1);
    EXPECT_EQ(hits, 111) << "the 112th hit completes (2.24 s of hitting), within its step";
    EXPECT_FALSE(GameObject::Find("Marker")) << "the mechanic ends";
    EXPECT_EQ(Pings("Failed"), 0);
}

TEST_F(GunMechanicsTest, MissingTheTargetDodgesAndTenThousandSprayingStepsEmptyTheWater) {
    // Both poses lie at least 3 to the side. The line from the nozzle to (3, 1, 5) passes the
    // kid's centre at about 2.6, far outside its radius of 0.6.
    Load(kSounds, "[{name: P0, position: [3, 1, 5]}, {name: P1, position: [3.5, 1, 5]}]");
    // The marker starts right on the kid, and the steps on its way out would hit.
    gun->transform()->SetPosition({3, 1, 5});
    int sprays = 0;
    // Counts steps that drained water, not steps run, because those in which a pose is picked do
    // not spray. The loop stops one short of empty.
    while (sprays < 9999) {
        const float water = gun->TotalAmount;
        Steps(1, true);
        sprays += gun->TotalAmount < water;
    }
    EXPECT_EQ(Pings("Failed"), 0);
    EXPECT_FALSE(GameObject::Find("Kid")->GetComponent<engine::AnimationController>()->GetBool("Hit"));
    EXPECT_TRUE(GameObject::Find("Kid")->GetComponent<engine::AnimationController>()->GetBool("Dodge"));
    EXPECT_FLOAT_EQ(gun->currentDamageStatus, 0);
    Steps(1, true);
    EXPECT_EQ(Pings("Failed"), 1);
    EXPECT_EQ(Pings("Done"), 0);
}

TEST_F(GunMechanicsTest, LettingGoClearsHitAndDodgeAndDrainsNothing) {
    Load();
    Steps(10, true);
    // Noted at the release, so the ten steps after it must leave the same amount.
    const float water = gun->TotalAmount;
    Steps(10, false);
    auto* kid = GameObject::Find("Kid")->GetComponent<engine::AnimationController>();
    EXPECT_FALSE(kid->GetBool("Hit"));
    EXPECT_FALSE(kid->GetBool("Dodge"));
    EXPECT_FLOAT_EQ(gun->TotalAmount, water);
    EXPECT_FALSE(GameObject::Find("Nozzle")->GetComponent<engine::ParticleEffect>()->IsPlaying());
}

// The hit sound waits for the one before and then 1.5 s more; the giggle plays once per press.
TEST_F(GunMechanicsTest, HitSoundsAreSpacedAndOneVoiceLinePlaysPerPress) {
    Load();
    Steps(150, true);  // 3 s of hitting
    std::vector<double> hits;
    for (const auto& s : engine::RunRecord::Get().sounds)
        if (s.clip.find("hit") != std::string::npos) hits.push_back(s.time);
    // Two are needed to compare. The clip's 0.3 s and the 1.5 s wait put the second about 1.8 s
    // after the first, before 112 hits (2.24 s) fill the gauge.
    ASSERT_GE(hits.size(), 2u);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_GE(hits[i] - hits[i - 1], 1.5 - 1e-6);
    EXPECT_EQ(Played("giggle"), 1u);
    Steps(2, false);
    Steps(2, true);
    EXPECT_EQ(Played("giggle"), 1u) << "the first line is still playing";
}

TEST_F(GunMechanicsTest, EmptyWaterAndAFullGaugeInOneStepFireBothListsFailureFirst) {
    // The amount is what one step drains, and 99.5 plus 0.9 passes 100, so the first spraying step
    // both empties the water and fills the gauge.
    Load("        TotalAmount: 0.01\n" + std::string(kSounds));
    gun->currentDamageStatus = 99.5f;
    // The probes write to one shared list, cleared here so that the order found below is that of
    // the steps that follow.
    test::Events().clear();
    // The marker may first have to pick its pose, hence up to ten steps for one spray.
    for (int i = 0; i < 10 && Pings("Failed") == 0; ++i) Steps(1, true);
    EXPECT_EQ(Pings("Failed"), 1);
    EXPECT_EQ(Pings("Done"), 1);
    const auto& events = test::Events();
    auto failed = std::find(events.begin(), events.end(), "Failed.Ping");
    auto done = std::find(events.begin(), events.end(), "Done.Ping");
    ASSERT_NE(failed, events.end());
    // An absent Done would also compare as later, but its ping is checked above.
    EXPECT_LT(failed, done) << "failure first";
}

TEST_F(GunMechanicsTest, EmptySoundListsAndTooFewPosesAreWarnedAboutAndTheSprayStillWorks) {
    // No sound lists and a single pose, right on the kid: there is nowhere to move and nothing to
    // play, yet the spray hits.
    Load("", "[{name: P0, position: [0, 1, 5]}]");
    Steps(20, true);
    // Once in twenty steps, so the warning is not repeated for each.
    EXPECT_EQ(world->Log().Count("AimPoints needs at least two aim poses"), 1u);
    for (const char* list : {"HitSfx has no sounds", "BabySfx has no sounds"})
        EXPECT_EQ(world->Log().Count(list), 1u) << list;
    // Twenty hits would give 18; more than 15 allows for up to three steps that do not hit.
    EXPECT_GT(gun->currentDamageStatus, 15) << "hits count without sounds";
}

TEST_F(GunMechanicsTest, UnsetListsLeaveTheMechanicRunning) {
    Load(kSounds);
    gun->OnCompleteEvents = {};
    // 150 is well past full, but with an empty list there is nothing to fire and the marker stays,
    // unlike at a normal completion.
    gun->currentDamageStatus = 150;
    Steps(3, true);
    EXPECT_TRUE(GameObject::Find("Marker")) << "nothing to run: the check repeats";
}

TEST_F(GunMechanicsTest, TheKeyboardControlSpraysWhileSpaceIsHeld) {
    Load();
    GameObject* keys = GameObject::Create("Keys");
    auto* control = keys->AddComponent<PeeGun>();
    control->PeeParticle = GameObject::Find("Nozzle")->GetComponent<engine::ParticleEffect>();
    control->Aim = GameObject::Find("Kid")->transform();
    control->AimPoint = gun;
    // The gun drives the same particle effect from its own button and, with that button up, could
    // stop the spray that the key starts.
    gun->SetEnabled(false);
    auto* spray = control->PeeParticle.Get();
    Input::Get().SetKey("Space", true);
    world->Frames(1);
    EXPECT_TRUE(spray->IsPlaying());
    // From the nozzle at (0, 1, 0) to the kid at (0, 1, 5) is straight along +z.
    EXPECT_NEAR(spray->transform()->Forward().z, 1, 1e-4) << "facing its aim";
    Input::Get().SetKey("Space", false);
    world->Frames(1);
    EXPECT_FALSE(spray->IsPlaying());
}

struct BombTriggerTest : ::testing::Test {
    BombTriggerTest() {
        test::Probe::EnsureRegistered();
        world.LoadSceneText(R"(scene: Test
objects:
  - {name: In, id: in, components: [{type: Test.Probe}]}
  - {name: Out, id: out, components: [{type: Test.Probe}]}
  - {name: Balloon, id: balloon, position: [0, 0, 2]}
  - name: Canvas
    id: canvas
    components: [{type: UILayer}]
    children:
      - name: Pop
        components: [{type: UIRect}, {type: Image}, {type: AnimationController, controller: {asset: anim/card}}]
  - name: Hand
    components:
      - type: BombTrigger
        Bomb: {ref: balloon}
        Range: 2
        CanBlastImage: {asset: ui/white}
        BlastButton: {ref: canvas/Pop, component: Image}
        InRangeEvents: [{target: in, call: Test.Probe.Ping}]
        OutRangeEvents: [{target: out, call: Test.Probe.Ping}]
)");
        bomb = GameObject::Find("Hand")->GetComponent<BombTrigger>();
    }
    test::TestWorld world;
    BombTrigger* bomb = nullptr;
};

TEST_F(BombTriggerTest, ArmedOnlyStrictlyInsideTheRangeAndEachPressFiresItsList) {
    auto* button = GameObject::Find("Canvas/Pop")->GetComponent<engine::Image>();
    auto* pulse = GameObject::Find("Canvas/Pop")->GetComponent<engine::AnimationController>();
    struct Case {
        float z;
        bool armed;
    };
    // With the balloon at z 2 the distances are 2, 1.99, 0.5 and 2, so both edges of the range
    // count as outside. The cases share one trigger, which is thus armed and then disarmed again.
    for (const Case& c : {Case{0, false}, Case{0.01f, true}, Case{1.5f, true}, Case{4, false}}) {
        SCOPED_TRACE(c.z);
        bomb->transform()->SetPosition({0, 0, c.z});  // at z = 0 the balloon is exactly 2 m away
        world.Frames(1);
        EXPECT_EQ(bomb->canBlast, c.armed);
        EXPECT_EQ(button->sprite.Get() != nullptr, c.armed) << "the armed picture";
        EXPECT_EQ(pulse->IsEnabled(), c.armed) << "the pulse";
        // The counts carry over from case to case, so the press is measured against them.
        const int in = GameObject::Find("In")->GetComponent<test::Probe>()->pings;
        const int out = GameObject::Find("Out")->GetComponent<test::Probe>()->pings;
        bomb->Blast();
        EXPECT_EQ(GameObject::Find("In")->GetComponent<test::Probe>()->pings, in + (c.armed ? 1 : 0));
        EXPECT_EQ(GameObject::Find("Out")->GetComponent<test::Probe>()->pings, out + (c.armed ? 0 : 1));
    }
}

}  // namespace
