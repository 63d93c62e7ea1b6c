/*
 * Plays cut-scenes and dialogues in a full gameplay scene and checks what they take over and give
 * back. SceneTest writes the assets and builds the world; the cut-scene and dialogue fixtures load
 * their extra objects on top of it. A cut-scene starts through a TimelineController, hides or
 * keeps the player, detaches its model, and undoes this when the timeline ends. A dialogue starts
 * through a DialogueTrigger, and DisplayNextSentence then steps it line by line to its end list.
 * Both put the HUD into focus mode while they run, and the Done probe counts end lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Face.h"
#include "engine/camera/CameraController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ik/LookAtIK.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/RunRecord.h"
#include "engine/timeline/CutsceneDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "game/core/DialogueManager.h"
#include "game/core/DialogueTrigger.h"
#include "game/core/GameManager.h"
#include "game/core/HumanoidBehavior.h"
#include "game/core/InstanceManager.h"
#include "game/core/TimelineController.h"
#include "game/core/TimelineHandler.h"
#include "game/core/TimelineManager.h"
#include "game/core/TimelinePlayerSet.h"
#include "game/core/UIManager.h"
#include "game/player/ControllerInputManager.h"
#include "tests/TestSupport.h"
#include "tests/engine/core/Probe.h"
#include "tests/game/core/MissionTestScenes.h"

namespace {

using engine::GameObject;

// Actions, default actions and timeline clips refer to these states by name. Wave plays once,
// while None and Sit loop and can be held for as long as needed.
constexpr const char* kActorController = R"(type: AnimationControllerAsset
parameters: [{name: Action, type: Bool}]
defaultState: None
states:
  - {name: None, length: 1, loop: true}
  - {name: Wave, length: 1}
  - {name: Sit, length: 1, loop: true}
)";

// Three seconds: the cut-scene object itself, the main camera kept on, one shot, the player's model waving.
constexpr const char* kIntro = R"(type: TimelineAsset
duration: 3
tracks:
  - {stream: Self, kind: Activation, clips: [{start: 0, end: 3}]}
  - {stream: Camera, kind: Activation, clips: [{start: 0, end: 10}]}
  - {stream: ShotA, kind: Activation, clips: [{start: 0, end: 3}]}
  - {stream: Player, kind: Animation, clips: [{start: 0.5, end: 3, state: Wave}]}
)";

// The gameplay services around a player with a model, a head look-at, a cut-scene handler and an
// action performer, the main camera, the HUD with a fader panel and a skip button, and `more`.
std::string Scene(const std::string& more) {
    // Model comes before Hat, so it is the player's first child, a place it must have again after
    // a cut-scene. The extra text is appended to the object list and so starts at the two-space
    // indent. It can refer to ids defined here, such as done, player and gm.
    return R"(scene: Test
objects:
  - {name: Done, id: done, components: [{type: Test.Probe}]}
  - name: GameManager
    id: gm
    components:
      - type: Lume.GameManager
        Player: {ref: player, component: AnimationController}
        PlayerMesh: {ref: player/Hat}
        Car: {ref: car, component: Car}
  - name: Car
    id: car
    position: [20, 0, 0]
    components: [{type: RigidBody}, {type: Car}]
  - name: Player
    id: player
    tag: Player
    components:
      - {type: RigidBody, isKinematic: true}
      - {type: CapsuleCollider, height: 1.7, radius: 0.3}
      - {type: AnimationController, controller: {asset: anim/actor}}
      - {type: Lume.ControllerInputManager}
      - type: Lume.CharacterController
        m_Character: {ref: player/Model, component: AnimationController}
        m_Grounder: {asset: probes/biped}
      - {type: Lume.HumanoidBehavior, CharacterName: Mia}
      - {type: TimelineHandler, m_Character: {ref: player/Model, component: AnimationController}}
    children:
      - name: Model
        components: [{type: AnimationController, controller: {asset: anim/actor}}]
        children:
          - {name: Head, components: [{type: LookAtIK}]}
      - name: Hat
  - name: MainCamera
    id: cam
    tag: MainCamera
    position: [0, 2, -6]
    components:
      - {type: Camera}
      - {type: CameraController}
      - {type: Lume.CameraManager, CameraBrain: {ref: cam, component: CameraController}}
  - name: Services
    components:
      - {type: Lume.TimelineManager, SkipButton: {ref: hud/SkipCutscene, component: Button}}
)" + test::HudObject("        FaderPanel: {ref: hud/Fader}\n", R"(      - {name: Fader, active: false}
      - {name: SkipCutscene, components: [{type: Button}]}
)") + more;
}

// Loads no scene itself, so that each test or derived fixture can add its own objects first.
struct SceneTest : ::testing::Test {
    SceneTest() {
        test::Probe::EnsureRegistered();
        // All content is on disk before the world is built on the folder. The scene and asset
        // references, such as anim/actor and timelines/intro, are these paths without the folder
        // "assets" and the extension.
        content.Write("build.yaml", "scenes:\n  - Test\n");
        content.Write("assets/sounds/click.yaml",
                      "type: AudioClip\ntones: [{frequency: 1400, seconds: 0.03}]\n");
        content.Write("assets/anim/actor.yaml", kActorController);
        content.Write("assets/timelines/intro.yaml", kIntro);
        content.Write("assets/probes/biped.yaml", "type: Lume.Grounder\nGroundCheckOffset: [[0, 0, 0]]\n");
        content.Write("assets/ui/nana.yaml", "type: Sprite\nsize: [64, 64]\n");
        world = std::make_unique<test::TestWorld>(content.Dir());
    }
    void Load(const std::string& more) {
        world->LoadSceneText(Scene(more));
        world->Frames(1);
    }
    // Finds inactive objects too and returns the first with that name, or null. The tests use
    // GameObject::Find instead where a hit must also mean that the object is active, as for the
    // skip button.
    static GameObject* Any(const std::string& name) {
        for (GameObject* o : GameObject::AllObjects(true))
            if (o->Name() == name) return o;
        return nullptr;
    }
    static int Pings() { return GameObject::Find("Done")->GetComponent<test::Probe>()->pings; }
    // Dereferences the instance unchecked, so a scene with the HUD has to be loaded first.
    static Lume::UIManager& Hud() { return *Lume::UIManager::Instance(); }
    void Run(double seconds) { world->World().RunSeconds(seconds); }

    // Declared before the world so that it is destroyed after it, and the folder outlives the
    // world that uses it.
    test::TempContent content;
    std::unique_ptr<test::TestWorld> world;
};

// The intro: a skippable cut-scene whose end pings Done.
constexpr const char* kIntroObjects = R"(  - name: Intro
    id: intro
    active: false
    components:
      - type: CutsceneDirector
        timeline: {asset: timelines/intro}
        bindings:
          - {stream: Self, target: {ref: intro}}
          - {stream: ShotA, target: {ref: intro/Cameras/ShotA}}
      - type: TimelineEvents
        SkipAble: true
        Cameras: {ref: intro/Cameras}
        OnTimelineEnd: [{target: done, call: Test.Probe.Ping}]
    children:
      - name: Cameras
        active: false
        children:
          - {name: ShotA, active: false, components: [{type: VirtualCamera, priority: 30}]}
  - name: IntroController
    components:
      - {type: Lume.TimelineController, playableDirector: {ref: intro, component: CutsceneDirector}}
)";

// Loads the intro objects for each test. The helpers look objects up afresh at each call,
// including inactive ones, because a cut-scene hides the player and moves its model to another
// parent.
struct CutsceneTest : SceneTest {
    CutsceneTest() { Load(kIntroObjects); }
    static GameObject* Player() { return Any("Player"); }
    static GameObject* Model() { return Any("Model"); }
    static engine::CutsceneDirector* Director() {
        return Any("Intro")->GetComponent<engine::CutsceneDirector>();
    }
    static bool CanControl() { return Player()->GetComponent<Lume::ControllerInputManager>()->CanControl; }
    static engine::CameraController* Brain() {
        return Any("MainCamera")->GetComponent<engine::CameraController>();
    }
    // Goes through the controller rather than the director, so the takeover of player, HUD and
    // camera is part of what is tested.
    void PlayIntro() { Any("IntroController")->GetComponent<Lume::TimelineController>()->Play(); }
};

// Checks the state in three stages: taken over after Play, nearly over after the skip click, and
// handed back once the last moments have run.
TEST_F(CutsceneTest, TheIntroTakesOverTheGameAndSkippingEndsItWithThePlayerBackInControl) {
    PlayIntro();
    EXPECT_TRUE(Lume::TimelineManager::Instance()->IsTimelinePlaying);
    EXPECT_TRUE(Director()->IsPlaying());
    EXPECT_TRUE(Hud().isFocus) << "HUD in focus mode";
    EXPECT_FALSE(CanControl()) << "player input off";
    EXPECT_FALSE(Player()->ActiveSelf()) << "the player is hidden during the cut-scene";
    // A child of an inactive object is itself inactive in the hierarchy, so the model has to leave
    // the hidden player to stay visible.
    EXPECT_EQ(Model()->transform()->Parent(), nullptr) << "the model is handed to the cut-scene";
    EXPECT_TRUE(Model()->ActiveInHierarchy());
    // The scene data binds only Self and ShotA. The Player and Camera streams are filled in when
    // the cut-scene starts, with the detached model and the main camera.
    EXPECT_EQ(Director()->Binding("Player"), Model());
    EXPECT_EQ(Director()->Binding("Camera"), Any("MainCamera"));
    EXPECT_FALSE(Any("Head")->GetComponent<engine::LookAtIK>()->Enabled());
    // The camera leaves the physics step for the length of the cut-scene and must be back on it
    // afterwards.
    EXPECT_EQ(Brain()->updateMode, engine::CameraUpdateMode::Smart);
    EXPECT_TRUE(GameObject::Find("Intro/Cameras/ShotA"));
    ASSERT_TRUE(GameObject::Find("HUD/SkipCutscene")) << "the skip button is offered";
    // The wave clip starts at 0.5 s, so it is well under way at 1 s.
    Run(1);
    EXPECT_EQ(Model()->GetComponent<engine::AnimationController>()->CurrentState().name, "Wave");

    auto& sounds = engine::RunRecord::Get().sounds;
    // The run record may already hold sounds, so the click is found by the list growing by exactly
    // one.
    const size_t before = sounds.size();
    GameObject::Find("HUD/SkipCutscene")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(GameObject::Find("HUD/Fader")) << "the fader panel shows";
    ASSERT_EQ(sounds.size(), before + 1);
    EXPECT_NE(sounds.back().clip.find("click"), std::string::npos);
    // Skipping jumps to 0.1 s before the end of the three-second timeline instead of stopping it,
    // so the cut-scene still ends through its normal path. That is why the end list has not run
    // yet.
    EXPECT_NEAR(Director()->Time(), 2.9, 1e-5);
    EXPECT_EQ(Pings(), 0);
    // Covers the 0.1 s that is left.
    Run(0.15);
    EXPECT_FALSE(Any("Intro")->ActiveSelf());
    EXPECT_EQ(Pings(), 1);
    EXPECT_FALSE(Lume::TimelineManager::Instance()->IsTimelinePlaying);
    EXPECT_TRUE(Player()->ActiveInHierarchy()) << "visible";
    EXPECT_TRUE(CanControl()) << "controllable";
    EXPECT_FALSE(Hud().isFocus);
    EXPECT_EQ(Model()->transform()->Parent(), Player()->transform());
    // The parent alone is not enough: Hat is also a child, and the model has to come back in front
    // of it.
    EXPECT_EQ(Player()->transform()->GetChild(0), Model()->transform())
        << "the model is the first child again";
    EXPECT_TRUE(Any("Head")->GetComponent<engine::LookAtIK>()->Enabled());
    EXPECT_EQ(Brain()->updateMode, engine::CameraUpdateMode::PhysicsStep);
    EXPECT_FALSE(GameObject::Find("HUD/SkipCutscene"));
    EXPECT_FALSE(GameObject::Find("Intro/Cameras/ShotA"));
}

TEST_F(CutsceneTest, PlayedToItsEndTheCutsceneEndsItselfAndThePlayerFollowedItsModel) {
    PlayIntro();
    Model()->transform()->SetPosition({4, 0, 2});
    // Just past the three-second duration. Nobody skips here, so the timeline reaching its end is
    // what closes the cut-scene.
    Run(3.1);
    EXPECT_FALSE(Any("Intro")->ActiveSelf());
    EXPECT_EQ(Pings(), 1);
    EXPECT_TRUE(Player()->ActiveInHierarchy());
}

// Whatever the first run detached or switched off must be restored well enough to be taken over
// again, and the end list must run once for each play.
TEST_F(CutsceneTest, ASecondPlayAfterTheFirstEndedRunsTheWholeCutsceneAgain) {
    PlayIntro();
    Run(3.1);
    PlayIntro();
    EXPECT_TRUE(Hud().isFocus);
    EXPECT_FALSE(Player()->ActiveSelf());
    Run(3.1);
    EXPECT_EQ(Pings(), 2);
    EXPECT_TRUE(Player()->ActiveInHierarchy());
}

// Leaving is not the cut-scene's end: its end list, which carries a level on (a caught player's cut-scene
// fails the level), does not run.
TEST_F(CutsceneTest, LeavingTheSceneDuringACutsceneEndsItQuietly) {
    PlayIntro();
    world->Frames(2);
    // The probe goes away with its scene, so its own counter could not be read afterwards. This
    // count is kept outside the scene, and it is taken before the change for comparison.
    const int ended = test::CountOf("Done.Ping");
    world->LoadSceneText("scene: Next\nobjects:\n  - {name: Lone}\n", "Next");
    world->Frames(2);
    EXPECT_TRUE(GameObject::Find("Lone"));
    // The player was hidden at the moment of leaving. The search includes inactive objects, so it
    // would find a leftover.
    EXPECT_EQ(Any("Player"), nullptr);
    EXPECT_EQ(test::CountOf("Done.Ping"), ended);
}

TEST_F(SceneTest, ACutsceneThatKeepsThePlayerOnlyHandsItsModelOver) {
    // Uses the intro's timeline with ActivePlayer set and without SkipAble, and leaves the ShotA
    // stream unbound.
    Load(R"(  - name: Short
    id: short
    active: false
    components:
      - {type: CutsceneDirector, timeline: {asset: timelines/intro}, bindings: [{stream: Self, target: {ref: short}}]}
      - {type: TimelineEvents, ActivePlayer: true}
  - name: ShortController
    components:
      - {type: Lume.TimelineController, playableDirector: {ref: short, component: CutsceneDirector}}
)");
    Any("ShortController")->GetComponent<Lume::TimelineController>()->Play();
    EXPECT_TRUE(Any("Player")->ActiveSelf());
    EXPECT_FALSE(GameObject::Find("HUD/SkipCutscene")) << "not skippable";
    EXPECT_TRUE(world->Log().Contains("no binding for stream \"ShotA\""));
    Run(3.1);
    // The count is taken after the whole timeline has played, so a warning repeated every frame
    // would show up here.
    EXPECT_EQ(world->Log().Count("no binding for stream"), 1u) << "one warning for the one unbound stream";
}

TEST_F(SceneTest, IntroEventsShowTheCamerasAndRunTheListsWithoutEnteringCutsceneMode) {
    Load(R"(  - name: Opening
    id: opening
    active: false
    components:
      - type: IntroEvents
        Cameras: {ref: opening/Cameras}
        OnTimelineStart: [{target: done, call: Test.Probe.SetLabel, arg: start}]
        OnTimelineEnd: [{target: done, call: Test.Probe.Ping}]
    children:
      - {name: Cameras, active: false}
)");
    GameObject* opening = Any("Opening");
    // There is no director and no controller here: switching the object on is the start of the
    // intro, and switching it off is its end.
    opening->SetActive(true);
    EXPECT_TRUE(GameObject::Find("Opening/Cameras"));
    EXPECT_EQ(GameObject::Find("Done")->GetComponent<test::Probe>()->label, "start");
    EXPECT_FALSE(Hud().isFocus);
    opening->SetActive(false);
    EXPECT_FALSE(Any("Cameras")->ActiveSelf());
    EXPECT_EQ(Pings(), 1);
    opening->SetActive(true);
    // The object is active again at this point, so its removal is an interruption and the count
    // must stay at 1.
    engine::Object::DestroyImmediate(opening);
    EXPECT_EQ(Pings(), 1) << "destroyed while it played is not its end";
}

TEST_F(SceneTest, AHandlerWithoutAModelDoesNothing) {
    Load(R"(  - name: Extra
    components: [{type: TimelineHandler}]
    children: [{name: Body}]
)");
    auto* handler = Any("Extra")->GetComponent<TimelineHandler>();
    // Without m_Character, entering and leaving must both be harmless. The child Body shows that
    // the handler does not pick a model for itself and detach it.
    handler->IsTimeLine(true);
    handler->IsTimeLine(false);
    world->Frames(1);
    EXPECT_FALSE(handler->isInit);
    EXPECT_EQ(Any("Body")->transform()->Parent(), Any("Extra")->transform());
}

TEST_F(SceneTest, ThePlayerSetAimsTheCameraAtTheChosenCharacter) {
    // Set before loading, because the player sets make their choice while the scene starts up.
    engine::Prefs::SetInt("Character", 1);
    Load(R"(  - {name: Boy, id: boy}
  - {name: Girl, id: girl}
  - name: Shot
    id: shot
    components:
      - {type: VirtualCamera}
      - type: TimelinePlayerSet
        Camera: {ref: shot, component: VirtualCamera}
        Targets: [{ref: boy}, {ref: girl}]
        LookAt: true
  - name: Lost
    components:
      - {type: TimelinePlayerSet, Camera: {ref: shot, component: VirtualCamera}, Targets: [{ref: boy}], Follow: true}
)");
    // Both sets aim this one camera. The first has LookAt and takes target 1, the girl. The second
    // has Follow but only one target, so index 1 is out of its range and follow stays empty.
    auto* shot = Any("Shot")->GetComponent<engine::VirtualCamera>();
    EXPECT_EQ(shot->lookAt.Get(), Any("Girl")->transform());
    EXPECT_EQ(shot->follow.Get(), nullptr) << "the other set has no second target";
    EXPECT_TRUE(world->Log().Contains("TimelinePlayerSet on Lost: no target for character 1"));
}

TEST_F(SceneTest, GettingIntoTheCarPlaysItsCutsceneAndDrivesWhenItEnds) {
    Load(R"(  - name: Front
    components: [{type: Lume.InstanceManager}]
  - name: CarEnter
    id: carEnter
    components:
      - {type: Lume.TimelineController, playableDirector: {ref: carEnter/Cutscene, component: CutsceneDirector}}
    children:
      - name: Cutscene
        active: false
        components:
          - {type: CutsceneDirector, timeline: {asset: timelines/intro}, bindings: [{stream: Self, target: {ref: carEnter/Cutscene}}]}
          - type: TimelineEvents
            OnTimelineEnd: [{target: gm, call: Lume.GameManager.ChangeToDriveMode, arg: true}]
)");
    // The car cut-scene belongs to this test's extra objects, so it is connected here, before
    // drive mode is asked for.
    Lume::GameManager::Instance()->CarEnterTimeline =
        Any("CarEnter")->GetComponent<Lume::TimelineController>();
    // This request only starts the cut-scene. The second ChangeToDriveMode, in the cut-scene's end
    // list, is the one that seats the player.
    Any("Front")->GetComponent<Lume::InstanceManager>()->ChangeToDriveMode(true);
    EXPECT_TRUE(Lume::TimelineManager::Instance()->IsTimelinePlaying);
    // Not in the car yet: the player gets the car as its parent only after the cut-scene has
    // ended.
    EXPECT_EQ(Any("Player")->transform()->Parent(), nullptr);
    Run(3.1);
    EXPECT_FALSE(Lume::TimelineManager::Instance()->IsTimelinePlaying);
    EXPECT_EQ(Any("Player")->transform()->Parent(), Any("Car")->transform())
        << "drive mode took the player in";
}

TEST_F(SceneTest, WhileACutscenePlaysTheCharacterFollowsItsAnimatedModel) {
    Load(R"(  - name: Walk
    id: walk
    active: false
    components:
      - {type: CutsceneDirector, timeline: {asset: timelines/intro}, bindings: [{stream: Self, target: {ref: walk}}]}
      - {type: TimelineEvents, ActivePlayer: true}
  - name: WalkController
    components:
      - {type: Lume.TimelineController, playableDirector: {ref: walk, component: CutsceneDirector}}
)");
    Any("WalkController")->GetComponent<Lume::TimelineController>()->Play();
    // The model is detached while the cut-scene plays, so moving it does not move the player by
    // itself. The player has to be brought to (4, 0, 2) by the handler.
    Any("Model")->transform()->SetPosition({4, 0, 2});
    world->Frames(1);
    EXPECT_NEAR(Any("Player")->transform()->Position().x, 4, 1e-4);
    EXPECT_NEAR(Any("Player")->transform()->Position().z, 2, 1e-4);
    Run(3.1);
    EXPECT_EQ(Any("Model")->transform()->Parent(), Any("Player")->transform());
    // Putting the model back under the player must not shift it in the world, or it would visibly
    // jump when the cut-scene ends.
    EXPECT_NEAR(Any("Model")->transform()->Position().x, 4, 1e-3) << "taken back where the cut-scene left it";
}

// A dialogue of two lines by Nana, with a portrait, the wave on its first line and an end list.
constexpr const char* kDialogue = R"(  - name: DialogueBox
    id: box
    components:
      - type: UILayer
      - type: Lume.DialogueManager
        nameText: {ref: box/Name, component: TextField}
        dialogueText: {ref: box/Line, component: TextField}
        m_CharacterImage: {ref: box/Portrait, component: Image}
        DialogueBox: {ref: box/Panel, component: Tween}
    children:
      - {name: Name, components: [{type: TextField}]}
      - {name: Line, components: [{type: TextField}]}
      - {name: Portrait, active: false, components: [{type: Image}]}
      - name: Panel
        components:
          - {type: Tween, id: IsOpen, kind: Scale, from: [0, 0, 0], to: [1, 1, 1], duration: 0.3, autoPlay: false}
          - {type: Tween, id: IsClose, kind: Scale, to: [0, 0, 0], duration: 0.3, autoPlay: false}
  - name: Nana
    id: nana
    components:
      - {type: AnimationController, controller: {asset: anim/actor}}
      - {type: Lume.HumanoidBehavior, CharacterName: Nana, DefaultAction: {ref: sit, component: Lume.ActionTrigger}}
    children:
      - {name: Close, id: close, components: [{type: VirtualCamera, priority: 0}]}
      - {name: Face, components: [{type: Face, mouth: {ref: nana/Face/Mouth}}], children: [{name: Mouth}]}
  - name: Sit
    id: sit
    components:
      - {type: Lume.ActionTrigger, Behavior: {ref: nana, component: Lume.HumanoidBehavior}, ActionToPerform: Sit}
  - name: Wave
    id: wave
    components:
      - {type: Lume.ActionTrigger, Behavior: {ref: nana, component: Lume.HumanoidBehavior}, ActionToPerform: Wave}
  - name: Talk
    id: talk
    components:
      - type: DialogueTrigger
        dialogues:
          Human: {ref: nana, component: Lume.HumanoidBehavior}
          CharacterImage: {asset: ui/nana}
          Focus: {ref: close, component: VirtualCamera}
          BlendModeEnd: {style: Linear, duration: 1}
          dialogue:
            - sentences: "Good morning, little gardener!"
              Actions: {ref: wave, component: Lume.ActionTrigger}
            - sentences: "Water the roses, please."
              TriggerEvents: [{target: done, call: Test.Probe.SetLabel, arg: second}]
          DialogueEndEvent: [{target: done, call: Test.Probe.Ping}]
  - name: Chained
    components:
      - type: DialogueTrigger
        dialogues:
          Human: {ref: nana, component: Lume.HumanoidBehavior}
          Focus: {ref: close, component: VirtualCamera}
          AtEndDefaultState: false
          dialogue: [{sentences: "Off you go"}]
          DialogueEndEvent: [{target: talk, call: DialogueTrigger.TriggerDialogue}]
  - name: NoFocus
    components:
      - type: DialogueTrigger
        isPlayer: true
        dialogues:
          dialogue: [{sentences: "Hello"}]
          DialogueEndEvent: [{target: done, call: Test.Probe.Ping}]
)";

// Loads the dialogue objects for each test. Talk opens a dialogue through its trigger, by default
// the one with two lines, and the tests then step it through the manager.
struct DialogueTest : SceneTest {
    DialogueTest() { Load(kDialogue); }
    static Lume::DialogueManager& Manager() { return *Lume::DialogueManager::Instance(); }
    static std::string Line() { return Any("Line")->GetComponent<engine::TextField>()->text; }
    static engine::VirtualCamera& Close() { return *Any("Close")->GetComponent<engine::VirtualCamera>(); }
    static Lume::HumanoidBehavior& Nana() { return *Any("Nana")->GetComponent<Lume::HumanoidBehavior>(); }
    static void Talk(const char* name = "Talk") {
        Any(name)->GetComponent<DialogueTrigger>()->TriggerDialogue();
    }
};

TEST_F(DialogueTest, ALineIsTypedOneCharacterPerFrameWhileTheCloseUpFramesTheSpeaker) {
    const std::string first = "Good morning, little gardener!";
    // The frame counts below rest on this length, so a changed sentence fails here first.
    ASSERT_EQ(first.size(), 30u);
    EXPECT_FALSE(Any("Close")->ActiveSelf()) << "the trigger hides the close-up when it starts";
    Talk();
    EXPECT_TRUE(Manager().isDialoging);
    EXPECT_EQ(Any("Name")->GetComponent<engine::TextField>()->text, "Nana");
    EXPECT_TRUE(Any("Portrait")->ActiveSelf());
    EXPECT_EQ(Any("Portrait")->GetComponent<engine::Image>()->sprite->AssetPath(), "ui/nana");
    EXPECT_TRUE(Any("Close")->ActiveSelf());
    // The camera has priority 0 in the scene data. The dialogue raises it while open and must
    // restore it at the end.
    EXPECT_EQ(Close().priority, 20);
    EXPECT_FLOAT_EQ(Close().fieldOfView, 22);
    EXPECT_TRUE(Hud().isFocus);
    EXPECT_EQ(Nana().ActionPerforming, "Wave") << "the line's action started";
    // The first character appears within the call that opens the dialogue, before any frame has
    // run.
    EXPECT_EQ(Line(), "G");
    // One character is there already and each frame adds one: 1 + 28 = 29.
    world->Frames(28);
    EXPECT_EQ(Line(), first.substr(0, 29));
    world->Frames(2);
    EXPECT_EQ(Line(), first) << "fully shown after 30 frames";
    // Further frames must neither add to the finished line nor type it again.
    world->Frames(5);
    EXPECT_EQ(Line(), first);
}

// Without a voice, a line lasts about 65 ms a character: the first one, 30 characters, about two seconds.
TEST_F(DialogueTest, TheSpeakersMouthMovesForAsLongAsTheLineTakesToSay) {
    const engine::Face& face = *Any("Face")->GetComponent<engine::Face>();
    Talk();
    // 30 characters at 65 ms make 1.95 s, about 117 frames at 60 a second. The mouth is still
    // moving at 100 frames and at rest by 130.
    world->Frames(100);
    EXPECT_TRUE(face.Talking());
    world->Frames(30);
    EXPECT_FALSE(face.Talking());
    Manager().DisplayNextSentence();
    EXPECT_TRUE(face.Talking()) << "the next line starts it again";
}

TEST_F(DialogueTest, NextDuringTypingStartsTheFollowingLineFromItsBeginning) {
    Talk();
    // Six characters are showing when the next line is asked for. The rest of the first line must
    // be dropped, not typed into the second.
    world->Frames(5);
    Manager().DisplayNextSentence();
    EXPECT_EQ(Line(), "W");
    // The second line's trigger events run as soon as that line starts.
    EXPECT_EQ(GameObject::Find("Done")->GetComponent<test::Probe>()->label, "second");
    // One character from the start and three from the frames give "Wate".
    world->Frames(3);
    EXPECT_EQ(Line(), "Wate");
}

TEST_F(DialogueTest, TheLastNextReturnsTheSpeakerToItsDefaultActionBeforeTheEndListRuns) {
    Talk();
    // Moves to the second and last line, so the next call below closes the dialogue.
    Manager().DisplayNextSentence();
    std::string performingAtEnd;
    // Added after Talk, because the manager's current dialogue is the one just opened. The
    // listener runs with the end list and notes the speaker's action at that very moment; reading
    // it afterwards would not prove the order.
    Manager().currentDialogue.DialogueEndEvent.AddListener(
        [&] { performingAtEnd = Nana().ActionPerforming; });
    Manager().DisplayNextSentence();
    EXPECT_EQ(performingAtEnd, "Sit");
    EXPECT_EQ(Pings(), 1);
    EXPECT_FALSE(Manager().isDialoging);
    EXPECT_FALSE(Any("Close")->ActiveSelf());
    EXPECT_EQ(Close().priority, 0);
    EXPECT_FALSE(Hud().isFocus);
    // The dialogue's BlendModeEnd is Linear, and closing hands it to the main camera as its
    // default blend.
    EXPECT_EQ(Any("MainCamera")->GetComponent<engine::CameraController>()->defaultBlend.style,
              engine::CameraBlendStyle::Linear);
    // The dialogue is already closed, so this call finds nothing to advance.
    Manager().DisplayNextSentence();
    EXPECT_EQ(Pings(), 1) << "next on a closed dialogue does not run the end list again";
}

TEST_F(DialogueTest, ADialogueWithoutAFocusCameraIsRefused) {
    // NoFocus names neither a camera nor a speaker. The missing camera is what stops it, before
    // the HUD or the text is touched.
    Talk("NoFocus");
    EXPECT_TRUE(world->Log().Contains("There is No Focus For Dialogue"));
    EXPECT_FALSE(Manager().isDialoging);
    EXPECT_FALSE(Hud().isFocus);
    EXPECT_EQ(Line(), "");
    // The speaker is filled in even though the dialogue itself is refused.
    EXPECT_EQ(Any("NoFocus")->GetComponent<DialogueTrigger>()->dialogues.Human.Get(),
              Any("Player")->GetComponent<Lume::HumanoidBehavior>())
        << "isPlayer makes the player the speaker";
}

TEST_F(DialogueTest, StartingAnotherDialogueReplacesTheOpenOne) {
    Talk();
    Manager().DisplayNextSentence();
    // The first dialogue stands at its second line, so a "G" shows that the new one started from
    // the top.
    Talk();
    EXPECT_EQ(Line(), "G");
    Manager().DisplayNextSentence();
    Manager().DisplayNextSentence();
    // Only the second dialogue was stepped to its end. The one it replaced is dropped without
    // running its end list, which would have made this 2.
    EXPECT_EQ(Pings(), 1);
}

TEST_F(DialogueTest, AnEndListThatStartsTheNextDialogueOpensItWithoutEndingIt) {
    Talk("Chained");
    // Chained has a single line, so this one call closes it, and its end list opens Talk within
    // the same call. The closing work has to be done before the list runs, or it would shut the
    // dialogue that the list has just opened.
    Manager().DisplayNextSentence();
    EXPECT_TRUE(Manager().isDialoging);
    EXPECT_EQ(Line(), "G") << "the next dialogue's first line";
    EXPECT_EQ(Pings(), 0) << "the next dialogue's end list has not run";
    // The finished dialogue is no longer in the list, and the one just opened is the single entry.
    EXPECT_EQ(Manager().AllDialogues.size(), 1u);
}

}  // namespace
