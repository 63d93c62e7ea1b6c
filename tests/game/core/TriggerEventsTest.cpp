/*
 * Exercises the components that turn zones, buttons, delays, lifecycle moments and animation
 * events into event lists. The fixture writes content files, opens a world on them and loads a
 * gameplay scene to which each test appends its own objects. Probes named Done and Other record
 * which lists ran, by ping count and label. Control usually flows from a moved player or a direct
 * call, through the component under test, to a probe, with time advanced in between. The action
 * button and the GameManager's per-frame list are shared by several components, so many tests
 * check who holds them and when they are given back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/RunRecord.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "game/core/ActionTrigger.h"
#include "game/core/AnimationEventTriggers.h"
#include "game/core/ButtonEventsAssign.h"
#include "game/core/ButtonInvoker.h"
#include "game/core/ConditionalTriggerEvents.h"
#include "game/core/DelayTriggerEvent.h"
#include "game/core/EventTriggersDelay.h"
#include "game/core/GameManager.h"
#include "game/core/HumanoidBehavior.h"
#include "game/core/TriggerEvents.h"
#include "game/core/UIManager.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;

// Wave lasts one second and does not loop, with its event halfway; None and Sit loop. No
// transitions are listed, so a change of state has to be asked for by code.
constexpr const char* kActorController = R"(type: AnimationControllerAsset
parameters: [{name: Action, type: Bool}]
defaultState: None
states:
  - {name: None, length: 1, loop: true}
  - name: Wave
    length: 1
    events: [{time: 0.5, call: ActionEvents, stringArg: WaveDone}]
  - {name: Sit, length: 1, loop: true}
)";

// A gameplay scene with the HUD, the player (tagged, with an action performer) and `more` objects.
struct TriggerEventsTest : ::testing::Test {
    // The content files are written before the world is created on their folder. That is why the
    // world is a pointer filled in last: a plain member would be constructed before this body ran.
    TriggerEventsTest() {
        test::Probe::EnsureRegistered();
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/sounds/click.yaml",
                      "type: AudioClip\ntones: [{frequency: 1400, seconds: 0.03}]\n");
        content.Write("assets/sounds/tick.yaml",
                      "type: AudioClip\ntones: [{frequency: 800, seconds: 0.05}]\n");
        content.Write("assets/anim/actor.yaml", kActorController);
        world = std::make_unique<test::TestWorld>(content.Dir());
    }

    // The player starts at z -10, far outside a two-unit zone at the origin, which reaches only
    // from -1 to 1. The extra objects follow the HUD, so they must be list entries indented by two
    // spaces.
    void Load(const std::string& more) {
        world->LoadSceneText(R"(scene: Test
objects:
  - {name: Done, id: done, components: [{type: Test.Probe}]}
  - {name: Other, id: other, components: [{type: Test.Probe}]}
  - name: GameManager
    id: gm
    components:
      - type: Lume.GameManager
        Player: {ref: player, component: AnimationController}
  - name: Player
    id: player
    tag: Player
    position: [0, 0, -10]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: CapsuleCollider, height: 1.7, radius: 0.3}
      - {type: AnimationController, controller: {asset: anim/actor}}
      - {type: Lume.HumanoidBehavior, CharacterName: Mia}
)" + test::HudObject() + more);
        world->Frames(1);
    }
    static int Pings(const char* name = "Done") {
        return GameObject::Find(name)->GetComponent<test::Probe>()->pings;
    }
    static GameObject* Player() { return GameObject::Find("Player"); }
    // Find skips inactive objects, so null here means that the button is hidden.
    static bool ActionShown() { return GameObject::Find("HUD/Controls/Action") != nullptr; }
    // Goes through the HUD's reference, which still reaches the button while it is hidden and
    // ActionShown() is false.
    static engine::Button* Action() { return Lume::UIManager::Instance()->ActionButton.Get(); }
    // The object jumps to the spot, and the short run afterwards gives physics time to notice that
    // it entered or left a zone.
    void MoveTo(GameObject* object, engine::Vector3 at) {
        object->transform()->SetPosition(at);
        world->World().RunSeconds(0.1);
    }
    void Run(double seconds) { world->World().RunSeconds(seconds); }

    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
};

// A zone in front of the player that arms the action button with a list pinging Done.
constexpr const char* kZone = R"(  - name: Zone
    id: zone
    components:
      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}
      - type: Lume.TriggerEvents
        OnTriggerEnterEvent: [{target: zone, call: Lume.ButtonEventsAssign.AssignEvents}]
      - type: Lume.ButtonEventsAssign
        OnButtonClick: [{target: done, call: Test.Probe.Ping}]
)";

// The button is hidden first because the HUD scene starts with it active. The zone lists only an
// enter event, yet leaving hides the button. On the second visit the first press clears the
// assignment, so the second press finds nothing to run and the count stays at 1.
TEST_F(TriggerEventsTest, EnteringTheZoneShowsTheActionButtonLeavingHidesItAndOnePressRunsItsListOnce) {
    Load(kZone);
    Action()->gameObject()->SetActive(false);
    MoveTo(Player(), {0, 0, 0});
    EXPECT_TRUE(ActionShown());
    MoveTo(Player(), {0, 0, -10});
    EXPECT_FALSE(ActionShown()) << "leaving hides the button even though it was never pressed";
    MoveTo(Player(), {0, 0, 0});
    ASSERT_TRUE(ActionShown());
    Action()->onClick.Invoke();
    Action()->onClick.Invoke();
    EXPECT_EQ(Pings(), 1);
    EXPECT_FALSE(ActionShown());
}

TEST_F(TriggerEventsTest, OnlyCollidersCarryingOneOfTheTagsSetTheZoneOff) {
    Load(std::string(kZone) + R"(  - name: Cat
    tag: Cat
    position: [10, 0, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: SphereCollider, radius: 0.3}
  - name: Npc
    tag: NPC
    position: [-10, 0, 0]
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: SphereCollider, radius: 0.3}
)");
    Action()->gameObject()->SetActive(false);
    // Both animals and bystanders end up half a unit from the centre, well inside the box. They
    // have bodies and colliders like the player, so only their tags can keep the button hidden.
    MoveTo(GameObject::Find("Cat"), {0, 0, 0.5f});
    MoveTo(GameObject::Find("Npc"), {0, 0, -0.5f});
    EXPECT_FALSE(ActionShown());
    MoveTo(Player(), {0, 0, 0});
    EXPECT_TRUE(ActionShown());
}

// The label comes from the zone's own lists and the pings from the conditional response, so the
// two can be told apart. Armed for entering it gives ping 1, then armed for leaving ping 2. With
// both sides disarmed, another visit leaves the count at 2.
TEST_F(TriggerEventsTest, ConditionalResponsesRunAfterTheListsWhileArmed) {
    Load(R"(  - name: Zone
    id: zone
    components:
      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}
      - type: Lume.TriggerEvents
        OnTriggerEnterEvent: [{target: done, call: Test.Probe.SetLabel, arg: enter}]
        OnTriggerExitEvent: [{target: done, call: Test.Probe.SetLabel, arg: exit}]
  - name: Armed
    id: armed
    components:
      - type: ConditionalTriggerEvents
        OnTriggerEvent: [{target: done, call: Test.Probe.Ping}]
)");
    auto* zone = GameObject::Find("Zone")->GetComponent<Lume::TriggerEvents>();
    auto* armed = GameObject::Find("Armed")->GetComponent<ConditionalTriggerEvents>();
    zone->AddOnEnterConditionalEvent(armed);
    MoveTo(Player(), {0, 0, 0});
    EXPECT_EQ(Pings(), 1);
    EXPECT_EQ(GameObject::Find("Done")->GetComponent<test::Probe>()->label, "enter");
    // Enter and exit responses are held separately, so moving the response to the other side takes
    // a removal here as well as an addition there.
    zone->RemoveOnEnterConditionalEvent();
    zone->AddOnExitConditionalEvent(armed);
    MoveTo(Player(), {0, 0, -10});
    EXPECT_EQ(Pings(), 2);
    EXPECT_EQ(GameObject::Find("Done")->GetComponent<test::Probe>()->label, "exit");
    zone->RemoveOnExitConditionalEvent();
    MoveTo(Player(), {0, 0, 0});
    MoveTo(Player(), {0, 0, -10});
    EXPECT_EQ(Pings(), 2) << "a zone fires every time, its disarmed response does not";
}

// Entering makes the player a child of the platform without a jump in world space, and leaving
// returns it to the top level. MoveTo sets a world position, so the second move carries the player
// out of the box even while it is parented.
TEST_F(TriggerEventsTest, AMakeChildZoneCarriesWhatEntersUntilItLeaves) {
    Load(R"(  - name: Platform
    position: [0, 1, 0]
    components:
      - {type: BoxCollider, size: [2, 2, 2], isTrigger: true}
      - type: MakeChildEvent
        OnTriggerEnterEvent: [{target: done, call: Test.Probe.Ping}]
)");
    MoveTo(Player(), {0.5f, 1, 0});
    EXPECT_EQ(Player()->transform()->Parent(), GameObject::Find("Platform")->transform());
    EXPECT_NEAR(Player()->transform()->Position().x, 0.5f, 1e-5) << "the world position is kept";
    EXPECT_EQ(Pings(), 1);
    MoveTo(Player(), {0, 1, -10});
    EXPECT_EQ(Player()->transform()->Parent(), nullptr);
}

// AssignEvents replaces what the button held, so after First and Second a press reaches only Done.
TEST_F(TriggerEventsTest, TheSecondOfTwoAssignmentsIsTheOnlyOneThePressRuns) {
    Load(R"(  - name: First
    id: first
    components:
      - type: Lume.ButtonEventsAssign
        OnButtonClick: [{target: other, call: Test.Probe.Ping}]
  - name: Second
    id: second
    components:
      - type: Lume.ButtonEventsAssign
        OnButtonClick: [{target: done, call: Test.Probe.Ping}]
)");
    auto* first = GameObject::Find("First")->GetComponent<Lume::ButtonEventsAssign>();
    auto* second = GameObject::Find("Second")->GetComponent<Lume::ButtonEventsAssign>();
    first->AssignEvents();
    second->AssignEvents();
    // The scene leaves the Button field unset, so the component must have fetched the HUD's action
    // button and stored it.
    EXPECT_EQ(first->Button.Get(), Action()) << "the HUD's action button is taken and kept";
    Action()->onClick.Invoke();
    EXPECT_EQ(Pings("Other"), 0);
    EXPECT_EQ(Pings(), 1);

    // A custom event is added beside the existing assignment instead of replacing it. Removing it
    // takes away only Second's listener and hides the button; invoking the hidden button still
    // runs First's list, which brings Other to 1.
    first->AssignEvents();
    second->AssignCustomEvent();
    second->RemoveCustomEvent();
    EXPECT_FALSE(ActionShown());
    Action()->onClick.Invoke();
    EXPECT_EQ(Pings("Other"), 1) << "removing a custom listener leaves the others";
    EXPECT_EQ(Pings(), 1);

    // CancelEvents, unlike the removal above, leaves nothing to run after a full assignment: Done
    // stays at 1 and the button is hidden.
    second->AssignEvents();
    second->CancelEvents();
    Action()->onClick.Invoke();
    EXPECT_EQ(Pings(), 1);
    EXPECT_FALSE(ActionShown());
}

// The button belongs to the HUD and outlives the assigning component. Its click must not run the
// list of an object that is already gone.
TEST_F(TriggerEventsTest, APressAfterTheAssignmentIsDestroyedDoesNothing) {
    Load(R"(  - name: Step
    components:
      - type: Lume.ButtonEventsAssign
        OnButtonClick: [{target: done, call: Test.Probe.Ping}]
)");
    GameObject::Find("Step")->GetComponent<Lume::ButtonEventsAssign>()->AssignCustomEvent();
    engine::Object::DestroyImmediate(GameObject::Find("Step"));
    Action()->onClick.Invoke();
    EXPECT_EQ(Pings(), 0);
}

// The listener is added in code, so the ping shows that the invoker runs what the button holds at
// that moment. The second object has no Button set and must log the fact and return.
TEST_F(TriggerEventsTest, ButtonInvokerRunsTheButtonsClickList) {
    Load(R"(  - name: Invoker
    components:
      - {type: ButtonInvoker, Button: {ref: hud/Controls/Pause, component: Button}}
  - name: Empty
    components: [{type: ButtonInvoker}]
)");
    GameObject::Find("HUD/Controls/Pause")->GetComponent<engine::Button>()->onClick.AddListener([] {
        GameObject::Find("Done")->GetComponent<test::Probe>()->Ping();
    });
    GameObject::Find("Invoker")->GetComponent<ButtonInvoker>()->OnClickInvokeButtton();
    EXPECT_EQ(Pings(), 1);
    GameObject::Find("Empty")->GetComponent<ButtonInvoker>()->OnClickInvokeButtton();
    EXPECT_TRUE(world->Log().Contains("ButtonInvoker on Empty: Button is not set"));
}

// The object starts inactive, so its awake list has not run after the load. The first activation
// runs the awake and enable lists within the call, while the start list waits for the next frame.
// Switching off and on again adds one disable ping and a second enable ping.
TEST_F(TriggerEventsTest, LifecycleListsRunAtCreationEachEnablingStartAndEachDisabling) {
    Load(R"(  - name: Step
    active: false
    components:
      - type: EventTriggers
        OnAwakeEvent: [{target: done, call: Test.Probe.SetLabel, arg: a}]
        OnEnableEvent: [{target: done, call: Test.Probe.Ping}]
        OnStartEvent: [{target: other, call: Test.Probe.SetLabel, arg: s}]
        OnDisableEvents: [{target: other, call: Test.Probe.Ping}]
)");
    auto* done = GameObject::Find("Done")->GetComponent<test::Probe>();
    auto* other = GameObject::Find("Other")->GetComponent<test::Probe>();
    GameObject* object = nullptr;
    // Find cannot see the inactive object, so it is looked up in the full list, inactive objects
    // included.
    for (GameObject* o : GameObject::AllObjects(true))
        if (o->Name() == "Step") object = o;
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(done->label, "");
    object->SetActive(true);
    EXPECT_EQ(done->label, "a");
    EXPECT_EQ(done->pings, 1);
    world->Frames(1);
    EXPECT_EQ(other->label, "s");
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(done->pings, 2);
    EXPECT_EQ(other->pings, 1);
}

TEST_F(TriggerEventsTest, ADelayedEnableListRunsAfterItsDelayAndDisablingCancelsIt) {
    Load(R"(  - name: Step
    components:
      - type: EventTriggersDelay
        EnableDelay: 1
        OnEnableEvent: [{target: done, call: Test.Probe.Ping}]
)");
    // The frame run by Load plus 0.9 seconds stays below the delay of 1, and 0.2 more passes it.
    Run(0.9);
    EXPECT_EQ(Pings(), 0);
    Run(0.2);
    EXPECT_EQ(Pings(), 1);
    GameObject* step = GameObject::Find("Step");
    // Enabling again starts a fresh delay. It is cut off after 0.5 seconds, and a further second
    // of running must not bring the ping.
    step->SetActive(false);
    step->SetActive(true);
    Run(0.5);
    step->SetActive(false);
    Run(1);
    EXPECT_EQ(Pings(), 1);
}

// The count-down text with its two tweens and its tick source.
constexpr const char* kCountDown = R"(  - name: Countdown
    id: countdown
    components:
      - type: DelayTriggerEvent
        Events: [{target: done, call: Test.Probe.Ping}]
        TimerText: {ref: countdown/Text, component: TextField}
        TimerAudioClip: {asset: sounds/tick}
      - type: DelayTriggerEvent
        Events: [{target: other, call: Test.Probe.Ping}]
    children:
      - name: Text
        active: false
        components:
          - type: UILayer
          - type: TextField
          - {type: Tween, id: CountDownStart, kind: Scale, to: [1.5, 1.5, 1.5], duration: 0.7, autoPlay: false}
          - {type: Tween, id: CountDownRevert, kind: Scale, to: [1, 1, 1], duration: 0.7, autoPlay: false}
          - {type: AudioSource, playOnAwake: false}
)";

// Loads an object with two DelayTriggerEvent components: one with a text and a tick sound that
// pings Done, and one without them that pings Other.
struct CountDownTest : TriggerEventsTest {
    CountDownTest() { Load(kCountDown); }
    // The index relies on components being returned in scene order: 0 is the one with the text, 1
    // the plain one.
    DelayTriggerEvent* Counter() const {
        return GameObject::Find("Countdown")->GetComponents<DelayTriggerEvent>()[0];
    }
    DelayTriggerEvent* Plain() const {
        return GameObject::Find("Countdown")->GetComponents<DelayTriggerEvent>()[1];
    }
    // The text object is inactive when no count is showing, and Find then returns null, reported
    // as "(hidden)".
    std::string Shown() const {
        GameObject* text = GameObject::Find("Countdown/Text");
        return text ? text->GetComponent<engine::TextField>()->text : "(hidden)";
    }
};

// Each number lasts 1.4 seconds, the length of the two 0.7-second tweens. The checks stand close
// to both sides of the limits: 3 at 1.38, 2 at 1.42, 1 at 2.82, no ping yet at 4.15, and the list
// run by 4.21, just past 3 x 1.4 = 4.2. One tick per number makes three.
TEST_F(CountDownTest, ACountDownFromThreeShowsEachNumberForOnePointFourSecondsAndFiresAfterFourPointTwo) {
    Counter()->TriggerEvent(3);
    EXPECT_TRUE(GameObject::Find("Countdown/Text")->GetComponents<engine::Tween>()[0]->IsPlaying());
    EXPECT_EQ(Shown(), "3");
    Run(1.38);
    EXPECT_EQ(Shown(), "3");
    Run(0.04);
    EXPECT_EQ(Shown(), "2");
    Run(1.4);
    EXPECT_EQ(Shown(), "1");
    Run(1.33);
    EXPECT_EQ(Pings(), 0);
    Run(0.06);
    EXPECT_EQ(Pings(), 1);
    EXPECT_EQ(Shown(), "(hidden)");
    size_t ticks = 0;
    for (const auto& sound : engine::RunRecord::Get().sounds)
        if (sound.clip.find("tick") != std::string::npos) ++ticks;
    EXPECT_EQ(ticks, 3u);
}

// No frame runs between the call and the check, so the list must run inside TriggerEvent itself,
// without the text staying visible.
TEST_F(CountDownTest, FromZeroItFiresWithinTheCall) {
    Counter()->TriggerEvent(0);
    EXPECT_EQ(Pings(), 1);
    EXPECT_EQ(Shown(), "(hidden)");
}

// 1.5 is counted as 2, which takes 2 x 1.4 = 2.8 seconds. The negative call fires at once, for
// ping 1, without stopping the count in progress, which gives ping 2 within the next 2.9 seconds.
TEST_F(CountDownTest, AFractionalOrNegativeTimeIsCountedAsAWholeNumberWithAWarning) {
    Counter()->TriggerEvent(1.5f);
    EXPECT_TRUE(
        world->Log().Contains("count-down time 1.5 is not a whole number of seconds; counting from 2"));
    Counter()->TriggerEvent(-2);
    EXPECT_EQ(Pings(), 1) << "a negative time counts from 0";
    Run(2.9);
    EXPECT_EQ(Pings(), 2);
    // Beyond the int range the count saturates rather than overflowing; NaN counts from 0.
    Counter()->TriggerEvent(3e9f);
    EXPECT_EQ(Shown(), "2147483647");
    EXPECT_TRUE(world->Log().Contains("counting from 2147483647"));
    // Switching the component off and on cancels the enormous count started above, so the third
    // ping can come only from the NaN call.
    Counter()->SetEnabled(false);
    Counter()->SetEnabled(true);
    Counter()->TriggerEvent(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Pings(), 3);
}

// Both delays start together, so the one-second call fires by 1.05 and the two-second call by
// 2.05. At time scale 0 the next call does not progress. After IgnoreTimeScale is set, a new call
// fires after half a second. The count is then 3 and not 4, so the earlier wait did not take up
// the changed flag.
TEST_F(CountDownTest, APlainDelayWaitsInGameTimeUnlessItIgnoresTheTimeScale) {
    Plain()->TriggerEvent(1);
    Plain()->TriggerEvent(2);
    Run(1.05);
    EXPECT_EQ(Pings("Other"), 1);
    Run(1);
    EXPECT_EQ(Pings("Other"), 2) << "each call runs its own delay";
    engine::Time::SetTimeScale(0);
    Plain()->TriggerEvent(0.5f);
    Run(1);
    EXPECT_EQ(Pings("Other"), 2);
    Plain()->IgnoreTimeScale = true;
    Plain()->TriggerEvent(0.5f);
    Run(0.6);
    EXPECT_EQ(Pings("Other"), 3);
    // Puts back the global time scale that the test had set to 0.
    engine::Time::SetTimeScale(1);
}

// A count from 2 would fire at 2.8 seconds. It is cut off at 1, and the run goes on to 4 to show
// that nothing fires late.
TEST_F(CountDownTest, DisablingTheComponentCancelsTheCountDown) {
    Counter()->TriggerEvent(2);
    Run(1);
    Counter()->SetEnabled(false);
    Run(3);
    EXPECT_EQ(Pings(), 0);
}

// Two entries share the name Grab, and only the first in the list runs. Drop matches no entry and
// is passed over without effect.
TEST_F(TriggerEventsTest, AnAnimationEventRunsTheFirstResponseOfItsNameOnly) {
    Load(R"(  - name: Responses
    components:
      - type: Lume.AnimationEventTriggers
        AnimationCallBacks:
          - {EventCallBack: Grab, OnEventCallBack: [{target: done, call: Test.Probe.Ping}]}
          - {EventCallBack: Grab, OnEventCallBack: [{target: other, call: Test.Probe.Ping}]}
)");
    auto* responses = GameObject::Find("Responses")->GetComponent<Lume::AnimationEventTriggers>();
    responses->EventTrigger("Grab");
    responses->EventTrigger("Drop");
    EXPECT_EQ(Pings(), 1);
    EXPECT_EQ(Pings("Other"), 0);
}

// The player's wave, with the animation event of its clip finishing the action.
constexpr const char* kWave = R"(  - name: Wave
    id: wave
    components:
      - type: Lume.ActionTrigger
        IsPlayer: true
        ActionToPerform: Wave
        AnimationEvents: {ref: wave, component: Lume.AnimationEventTriggers}
        OnActionStart: [{target: other, call: Test.Probe.Ping}]
        OnActionStop: [{target: done, call: Test.Probe.Ping}]
      - type: Lume.AnimationEventTriggers
        AnimationCallBacks:
          - {EventCallBack: WaveDone, OnEventCallBack: [{target: wave, call: Lume.ActionTrigger.StopAction}]}
  - {name: Mark, id: mark, position: [3, 0, 4], rotation: [0, 90, 0]}
)";

// Follows one action from start to finish. SetAction runs the start list, finds the performer
// through the GameManager's player because IsPlayer is set, and raises the animator's Action flag.
// Halfway through the one-second clip its event goes by the name WaveDone to the response list,
// which calls StopAction and so runs the stop list. Nothing has stopped at 0.3 seconds; by 0.7 it
// has, and by 1.0 the animator is back in None.
TEST_F(TriggerEventsTest, AnActionPlaysOnThePlayersPerformerAndItsAnimationEventFinishesIt) {
    Load(kWave);
    auto* action = GameObject::Find("Wave")->GetComponent<Lume::ActionTrigger>();
    auto* animator = Player()->GetComponent<engine::AnimationController>();
    action->SetAction();
    EXPECT_EQ(Pings("Other"), 1);
    auto* performer = Player()->GetComponent<Lume::HumanoidBehavior>();
    // The scene leaves Behavior unset, so the trigger must have filled it in. Trigger and
    // performer then refer to each other while the action runs.
    EXPECT_EQ(action->Behavior.Get(), performer);
    EXPECT_EQ(performer->ActionPerforming, "Wave");
    EXPECT_EQ(performer->CurrentTrigger.Get(), action);
    EXPECT_TRUE(animator->GetBool("Action"));
    Run(0.3);
    EXPECT_EQ(animator->CurrentState().name, "Wave");
    EXPECT_EQ(Pings(), 0);
    Run(0.4);
    EXPECT_EQ(Pings(), 1) << "the clip's event at half its length stopped the action";
    EXPECT_FALSE(animator->GetBool("Action"));
    Run(0.3);
    EXPECT_EQ(animator->CurrentState().name, "None");
}

// A trigger with a TeleportPosition joins the GameManager's per-frame list, which holds the
// character on the mark, position and rotation both. The hold lasts about half a second: one frame
// plus 0.45 seconds is too short, and 0.1 more completes it. PositionSet then turns true and the
// entry must be gone, or the character would stay pinned.
TEST_F(TriggerEventsTest, PlacementHoldsTheCharacterOnTheMarkThenLeavesTheFrameList) {
    Load(kWave);
    auto* action = GameObject::Find("Wave")->GetComponent<Lume::ActionTrigger>();
    action->TeleportPosition = GameObject::Find("Mark")->transform();
    auto& ticks = Lume::GameManager::Instance()->m_TickUpdate;
    const size_t before = ticks.Count();
    action->SetAction();
    // Started twice on purpose: a duplicate entry would make the count rise by two.
    action->SetAction();
    EXPECT_EQ(ticks.Count(), before + 1) << "one entry however often it is started";
    world->Frames(1);
    EXPECT_NEAR(Player()->transform()->Position().x, 3, 1e-5);
    EXPECT_NEAR(Player()->transform()->EulerAngles().y, 90, 1e-3);
    Run(0.45);
    EXPECT_FALSE(action->PositionSet);
    Run(0.1);
    EXPECT_TRUE(action->PositionSet);
    EXPECT_EQ(ticks.Count(), before);
}

// With Lerp on, the player glides from x 0 toward x 3 instead of jumping, so after one second x
// lies between 1 and 3. Three seconds at time scale 0 must neither finish the move nor drop the
// list entry. Another 1.1 seconds of game time, about 2.1 in total, completes it.
TEST_F(TriggerEventsTest, EasingOntoTheMarkTakesItsTimeAndNeverEndsWhileTimeStands) {
    Load(kWave);
    auto* action = GameObject::Find("Wave")->GetComponent<Lume::ActionTrigger>();
    action->TeleportPosition = GameObject::Find("Mark")->transform();
    action->Lerp = true;
    auto& ticks = Lume::GameManager::Instance()->m_TickUpdate;
    const size_t before = ticks.Count();
    action->SetAction();
    Run(1);
    const float x = Player()->transform()->Position().x;
    EXPECT_GT(x, 1);
    EXPECT_LT(x, 3);
    EXPECT_FALSE(action->PositionSet);
    engine::Time::SetTimeScale(0);
    Run(3);
    EXPECT_FALSE(action->PositionSet);
    EXPECT_EQ(ticks.Count(), before + 1);
    engine::Time::SetTimeScale(1);
    Run(1.1);
    EXPECT_TRUE(action->PositionSet);
    EXPECT_EQ(ticks.Count(), before);
}

// The trigger is destroyed while its entry is still in the per-frame list. The entry has to go
// with it, since the list would otherwise call into a dead component; the final run ticks the list
// again after the removal.
TEST_F(TriggerEventsTest, ATriggerDisabledWhilePlacingLeavesTheFrameList) {
    Load(kWave);
    auto* action = GameObject::Find("Wave")->GetComponent<Lume::ActionTrigger>();
    action->TeleportPosition = GameObject::Find("Mark")->transform();
    auto& ticks = Lume::GameManager::Instance()->m_TickUpdate;
    const size_t before = ticks.Count();
    action->SetAction();
    engine::Object::DestroyImmediate(action->gameObject());
    EXPECT_EQ(ticks.Count(), before);
    Run(0.2);
}

// Behavior is unset and IsPlayer is not given, so there is nobody to act. The trigger logs the
// action's name and returns before the start list, which leaves Done without a ping.
TEST_F(TriggerEventsTest, AnActionWithoutAPerformerSaysSoAndRunsNothing) {
    Load(R"(  - name: Lonely
    components:
      - type: Lume.ActionTrigger
        ActionToPerform: Sit
        OnActionStart: [{target: done, call: Test.Probe.Ping}]
)");
    GameObject::Find("Lonely")->GetComponent<Lume::ActionTrigger>()->SetAction();
    EXPECT_TRUE(world->Log().Contains("ActionTrigger on Lonely: no HumanoidBehavior to perform \"Sit\""));
    EXPECT_EQ(Pings(), 0);
}

// The default action is already recorded after the load, without a call from the test, and the
// animator reaches Sit shortly after.
TEST_F(TriggerEventsTest, ThePerformerStartsItsDefaultActionAndTurnsTowardAMarkAboutTheVerticalOnly) {
    Load(R"(  - name: Npc
    id: npc
    position: [0, 0, 5]
    components:
      - {type: AnimationController, controller: {asset: anim/actor}}
      - {type: Lume.HumanoidBehavior, DefaultAction: {ref: sit, component: Lume.ActionTrigger}}
  - name: Sit
    id: sit
    components:
      - {type: Lume.ActionTrigger, Behavior: {ref: npc, component: Lume.HumanoidBehavior}, ActionToPerform: Sit}
  - {name: High, id: high, position: [5, 5, 5]}
)");
    GameObject* npc = GameObject::Find("Npc");
    auto* performer = npc->GetComponent<Lume::HumanoidBehavior>();
    EXPECT_EQ(performer->ActionPerforming, "Sit");
    Run(0.2);
    EXPECT_EQ(npc->GetComponent<engine::AnimationController>()->CurrentState().name, "Sit");
    // The mark is at (5, 5, 5) and the character at (0, 0, 5), so with height ignored the
    // direction is straight along +x, a yaw of 90 degrees. One call turns only part of the way,
    // hence the 200 repeats and the half-degree tolerance.
    for (int i = 0; i < 200; ++i) performer->LookAt(GameObject::Find("High")->transform(), 10);
    const engine::Vector3 euler = npc->transform()->EulerAngles();
    EXPECT_NEAR(euler.x, 0, 1e-3) << "no pitch toward the raised mark";
    EXPECT_NEAR(euler.z, 0, 1e-3);
    EXPECT_NEAR(euler.y, 90, 0.5);
    // A null target must simply be accepted; returning from the call is the whole check.
    performer->LookAt(nullptr, 10);
}

}  // namespace
