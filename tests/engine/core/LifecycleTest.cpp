/*
 * Checks which lifecycle callbacks a behaviour gets, in what order and how often, when it is
 * loaded, added, toggled, reparented or destroyed, or when it throws. The tests run a world frame
 * by frame and compare the shared event record with an expected list, while actions hooked on a
 * probe change state from inside a callback. A frame goes through physics steps, starts, updates,
 * late updates and last the pending destroys. FixedUpdate is filtered out where a test is not
 * about physics steps, since a frame may have none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::GameObject;
using test::Events;
using test::EventsOf;
using test::Probe;
using Calls = std::vector<std::string>;

class LifecycleTest : public test::ProbeTest {};

// Loading walks the tree from parent to child and finishes one callback for the whole scene before
// the next one begins, so an OnEnable may rely on every active object being awake. The inactive
// object Off gets no call at all.
TEST_F(LifecycleTest, SceneGetsEveryAwakeBeforeAnyOnEnable) {
    tw.LoadSceneText(R"(
scene: Order
objects:
  - name: A
    components:
      - type: Test.Probe
      - type: Test.Probe
  - name: B
    components:
      - type: Test.Probe
    children:
      - name: C
        components:
          - type: Test.Probe
      - name: Off
        active: false
        components:
          - type: Test.Probe
)");
    EXPECT_EQ(Events(), (Calls{"A.Awake", "A.Awake", "B.Awake", "C.Awake", "A.OnEnable", "A.OnEnable",
                               "B.OnEnable", "C.OnEnable"}));
    Events().clear();
    world.Frame();
    // Each phase also runs through all behaviours before the next phase begins: no Update comes
    // before the last Start.
    EXPECT_EQ(Without("FixedUpdate"),
              (Calls{"A.Start", "A.Start", "B.Start", "C.Start", "A.Update", "A.Update", "B.Update",
                     "C.Update", "A.LateUpdate", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    MakeProbe("A");
    world.RunFrames(3);
    EXPECT_EQ(Without("FixedUpdate"), (Calls{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                             "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Probe* a = MakeProbe("A");
    world.Frame();
    bool added = false;
    a->on["Update"] = [&added](Probe& self) {
        // The exchange lets only the first call add a component; the action runs again in the next
        // frame and would otherwise add one more there.
        if (!std::exchange(added, true)) self.gameObject()->AddComponent<Probe>();
    };
    Events().clear();
    world.Frame();
    // Awake and OnEnable run at once, inside A's Update, but the new probe gets neither Start nor
    // LateUpdate in this frame. Both probes sit on the same object, so their events share the
    // prefix "A.".
    EXPECT_EQ(Without("FixedUpdate"), (Calls{"A.Update", "A.Awake", "A.OnEnable", "A.LateUpdate"}));
    Events().clear();
    world.Frame();
    EXPECT_EQ(Without("FixedUpdate"),
              (Calls{"A.Start", "A.Update", "A.Update", "A.LateUpdate", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentEnabledDuringStartStartsInTheSamePhase) {
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    b->SetEnabled(false);
    // B is disabled before it ever started. Enabling it from A's Start puts it into the start
    // phase that is still running, so it also gets its first Update in this frame.
    a->on["Start"] = [b](Probe&) { b->SetEnabled(true); };
    world.Frame();
    EXPECT_EQ(Without("FixedUpdate"),
              (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "B.OnDisable", "A.Start", "B.OnEnable",
                     "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(LifecycleTest, ToggledBetweenFramesGivesPairsAndOneUpdatePerFrame) {
    Probe* a = MakeProbe("A");
    world.Frame();
    Events().clear();
    a->SetEnabled(false);
    a->SetEnabled(true);
    a->SetEnabled(false);
    a->SetEnabled(true);
    // Already enabled, so this call gives no callback: five calls make two pairs.
    a->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(Without("FixedUpdate"),
              (Calls{"A.OnDisable", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"}));
}

// Each probe toggles the other from its Update. A runs first and re-enables B, which thereby loses
// its turn in this pass; B's action then never runs, so A is not toggled at all.
TEST_F(LifecycleTest, ToggledDuringTheUpdatePassUpdatesAtMostOnce) {
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    world.Frame();
    b->on["Update"] = [a](Probe&) {
        a->SetEnabled(false);
        a->SetEnabled(true);
    };
    a->on["Update"] = [b](Probe&) {
        b->SetEnabled(false);
        b->SetEnabled(true);
    };
    Events().clear();
    world.Frame();
    const Calls updates = [] {
        Calls u;
        // The dot matters: "A.LateUpdate" ends with "Update" too, but not with ".Update".
        for (const std::string& e : Events())
            if (e.ends_with(".Update")) u.push_back(e);
        return u;
    }();
    EXPECT_EQ(updates, Calls{"A.Update"}) << "B was re-enabled before its turn and waits for the next frame";
    Events().clear();
    // Without the actions the next frame shows that both are back in the pass, once each.
    a->on.clear();
    b->on.clear();
    world.Frame();
    EXPECT_EQ(test::CountOf("A.Update"), 1);
    EXPECT_EQ(test::CountOf("B.Update"), 1);
}

TEST_F(LifecycleTest, DisabledBeforeStartStartsWhenEnabledAgain) {
    Probe* a = MakeProbe("A");
    a->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(test::CountOf("A.Start"), 0);
    a->SetEnabled(true);
    // The frame after the enabling has both Start and the first Update, so two frames give one
    // Start and two Updates.
    world.RunFrames(2);
    EXPECT_EQ(test::CountOf("A.Start"), 1);
    EXPECT_EQ(test::CountOf("A.Update"), 2);
}

// Starts, and so the per-frame lists, follow the order of the last enabling; switching many behaviours
// off leaves the others in their order.
TEST_F(LifecycleTest, ReEnabledBeforeItsStartStartsOnceInItsNewPlace) {
    const auto only = [](std::string_view callback) {
        Calls calls;
        for (const std::string& e : Events())
            if (e.ends_with(callback)) calls.push_back(e);
        return calls;
    };
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    MakeProbe("C");
    // Off and on again moves A from the front to behind C, so the starts come as B, C, A. Its
    // first place must not remain as well, or it would start twice.
    a->SetEnabled(false);
    a->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(only(".Start"), (Calls{"B.Start", "C.Start", "A.Start"}));
    b->SetEnabled(false);
    Events().clear();
    world.Frame();
    EXPECT_EQ(only(".Update"), (Calls{"C.Update", "A.Update"}));
}

TEST_F(LifecycleTest, DisablingSelfInsideUpdateStopsLaterCallbacks) {
    Probe* a = MakeProbe("A");
    world.Frame();
    a->on["Update"] = [](Probe& self) { self.SetEnabled(false); };
    Events().clear();
    world.RunFrames(2);
    // OnDisable runs at once, within the Update call, and the LateUpdate of the same frame is
    // already left out. The second frame adds nothing.
    EXPECT_EQ(Without("FixedUpdate"), (Calls{"A.Update", "A.OnDisable"}));
}

// A behaviour runs only if its own flag, its object's flag and those of all parents are on.
// Switching the parent leaves the children's own flags alone, so the two children that were off by
// themselves stay off when it returns.
TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivatingRestoresOnlyWhatTheirFlagsAllow) {
    Probe* parent = MakeProbe("Parent");
    Probe* child = MakeProbe("Child", parent->gameObject());
    Probe* disabledChild = MakeProbe("Disabled", parent->gameObject());
    Probe* inactiveChild = MakeProbe("Inactive", parent->gameObject());
    disabledChild->SetEnabled(false);
    inactiveChild->gameObject()->SetActive(false);
    world.Frame();
    Events().clear();

    // The calls run inside SetActive, parent before child. The two children that were already off
    // get no second OnDisable.
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(Events(), (Calls{"Parent.OnDisable", "Child.OnDisable"}));
    EXPECT_FALSE(child->IsActiveAndEnabled());
    EXPECT_FALSE(child->gameObject()->ActiveInHierarchy());
    EXPECT_TRUE(child->gameObject()->ActiveSelf());
    world.Frame();
    EXPECT_EQ(test::CountOf("Child.Update"), 0);

    Events().clear();
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(Events(), (Calls{"Parent.OnEnable", "Child.OnEnable"}));
    EXPECT_FALSE(inactiveChild->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(disabledChild->IsActiveAndEnabled());

    Events().clear();
    // The parent is active again, so this object's own flag was the last thing that held its probe
    // back.
    inactiveChild->gameObject()->SetActive(true);
    EXPECT_EQ(Events(), Calls{"Inactive.OnEnable"});
}

TEST_F(LifecycleTest, ObjectFirstActivatedLaterAwakesThen) {
    GameObject* object = GameObject::Create("Late");
    object->SetActive(false);
    // On an inactive object the new component gets no callback, not even Awake; that waits for the
    // first activation.
    object->AddComponent<Probe>();
    world.Frame();
    EXPECT_TRUE(Events().empty());
    object->SetActive(true);
    world.Frame();
    EXPECT_EQ(EventsOf("Late"), (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}))
        << "a physics step of the frame comes before the component's start, so it is skipped";
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    Probe* a = MakeProbe("A");
    a->transform()->SetParent(off->transform());
    EXPECT_FALSE(a->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(EventsOf("A"), (Calls{"Awake", "OnEnable", "OnDisable"}));
    // A null parent moves the object back to the root. Its own flag was never changed, so it is
    // active again without a SetActive.
    a->transform()->SetParent(nullptr);
    EXPECT_TRUE(a->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(EventsOf("A").back(), "OnEnable");
}

// An exception costs only the callback that threw it. Bad still gets LateUpdate in both frames,
// and its Start is not tried again although it threw: one log line against two for Update. A
// thrown value that is no standard exception is logged as unknown.
TEST_F(LifecycleTest, ThrowingComponentIsLoggedWithItsPathAndOthersStillUpdate) {
    Probe* parent = MakeProbe("Parent");
    Probe* bad = MakeProbe("Bad", parent->gameObject());
    MakeProbe("Good");
    bad->on["Update"] = [](Probe&) { throw std::runtime_error("broken gear"); };
    bad->on["Start"] = [](Probe&) { throw 42; };
    world.RunFrames(2);
    EXPECT_EQ(tw.Log().Count("Parent/Bad: Test.Probe.Update: broken gear"), 2u);
    EXPECT_EQ(tw.Log().Count("Parent/Bad: Test.Probe.Start: unknown exception"), 1u);
    EXPECT_EQ(test::CountOf("Good.Update"), 2);
    EXPECT_EQ(test::CountOf("Bad.LateUpdate"), 2);
}

// Unlike an ordinary exception, an InvariantError is not caught and logged per component but
// leaves Frame. It must not leave the dispatcher stuck in the broken pass, so the following frame
// has to update both probes again.
TEST_F(LifecycleTest, InvariantErrorPassesThroughAndTheNextFrameStillRuns) {
    Probe* a = MakeProbe("A");
    MakeProbe("B");
    world.Frame();
    a->on["Update"] = [](Probe&) { FW_INVARIANT(false, "broken on purpose"); };
    EXPECT_THROW(world.Frame(), engine::InvariantError);
    a->on.clear();
    Events().clear();
    world.Frame();
    EXPECT_EQ(test::CountOf("A.Update"), 1);
    EXPECT_EQ(test::CountOf("B.Update"), 1);
}

TEST_F(LifecycleTest, InvariantErrorPassesThroughOtherCallbacks) {
    for (const char* callback : {"Awake", "OnEnable", "OnDisable", "Start"}) {
        GameObject* object = GameObject::Create(callback);
        // Switched off before the probe is added, so that the action is in place before Awake can
        // run.
        object->SetActive(false);
        Probe* probe = object->AddComponent<Probe>();
        probe->on[callback] = [](Probe&) { FW_INVARIANT(false, "broken on purpose"); };
        // The sequence reaches each of the four callbacks: the first activation gives Awake and
        // OnEnable, the switching off OnDisable, and the frame after the second activation Start.
        // The block ends at the first one that throws.
        EXPECT_THROW(
            {
                object->SetActive(true);
                object->SetActive(false);
                object->SetActive(true);
                world.Frame();
            },
            engine::InvariantError)
            << callback;
        // Destroying can call OnDisable again, so the throwing action has to go first; here no
        // EXPECT_THROW would catch it.
        probe->on.clear();
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(LifecycleTest, DestroyedInUpdateGetsDisableAndDestroyAtTheEndOfTheFrame) {
    Probe* a = MakeProbe("A");
    // Destroy only marks the object, so it still gets the LateUpdate of this frame before its
    // ending callbacks.
    a->on["Update"] = [](Probe& self) { engine::Object::Destroy(self.gameObject()); };
    world.Frame();
    EXPECT_EQ(Without("FixedUpdate"), (Calls{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate",
                                             "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentBeforeItStarted) {
    Probe* a = MakeProbe("A");
    // OnDisable and OnDestroy come although Start never did, so neither may count on what Start
    // sets up.
    engine::Object::DestroyImmediate(a);
    world.Frame();
    EXPECT_EQ(Events(), (Calls{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, PhysicsStepCallbacksRunBeforeStartOfTheSameFrame) {
    MakeProbe("A");
    world.RunFrames(2);
    EXPECT_EQ(EventsOf("A"), (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "FixedUpdate",
                                    "Update", "LateUpdate"}))
        << "no physics step in the first frame at 60 fps; a started component steps from the next";
}

// What OnDestroy does to its own behaviour or object cannot bring either back to life.
TEST_F(LifecycleTest, ADestroyedBehaviourIsNeverEnabledAgain) {
    Probe* a = MakeProbe("A");
    world.Frame();
    a->on["OnDestroy"] = [](Probe& self) {
        self.SetEnabled(false);
        self.SetEnabled(true);
        self.gameObject()->SetActive(false);
        self.gameObject()->SetActive(true);
    };
    test::Events().clear();
    // Only marked until the frame ends, hence one more Update and LateUpdate. After OnDestroy the
    // four calls in the action must add no event.
    engine::Object::Destroy(a->gameObject());
    world.Frame();
    EXPECT_EQ(Without("FixedUpdate"), (Calls{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

// The dispatcher's own invariants stop a debug build with their message.
TEST_F(LifecycleTest, AFrameRunFromAStartCallStopsADebugBuild) {
    Probe* a = MakeProbe("A");
    a->on["Start"] = [this](Probe&) { world.Frame(); };
    // The death test runs the frame in a child process where the build is a debug one, and looks
    // for the text in what that process prints as it dies.
    EXPECT_DEBUG_DEATH(world.Frame(), "not entered again from a Start call");
}

}  // namespace
