/*
 * Checks event lists, which hold calls wired in scene data or added in code, plus listeners added
 * at run time. A scene wires one probe's event to two others and a lamp; Invoke then runs the
 * wired calls in order, followed by the listeners, and the tests read the effects from the probes'
 * fields. Each wired call finds its target when it runs, so a call whose object or component has
 * gone is skipped while the rest still run.
 */
#include <gtest/gtest.h>

#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::GameObject;
using test::Mood;
using test::Probe;

// Caller's onPing is wired to the others in the scene data.
const char* kScene = R"(
scene: Wired
objects:
  - name: Caller
    id: caller
    components:
      - type: Test.Probe
        onPing:
          - {target: a, call: Test.Probe.SetLabel, arg: "hello"}
          - {target: a, call: Test.Probe.Ping}
          - {target: b, call: Test.Probe.SetCount, arg: 7}
          - {target: b, call: Test.Probe.SetMood, arg: Busy}
          - {target: b, call: Test.Probe.SetTarget, arg: {ref: caller}}
          - {target: b, call: Test.Probe.SetPeer, arg: {ref: a}}
          - {target: {ref: b/Lamp}, call: GameObject.SetActive, arg: false}
          - {target: a, call: Behaviour.SetEnabled, arg: false}
  - name: A
    id: a
    components:
      - type: Test.Probe
  - name: B
    id: b
    components:
      - type: Test.Probe
    children:
      - name: Lamp
)";

class EventListTest : public test::ProbeTest {
  protected:
    // The pointers are looked up once, after loading. A test that destroys one of these objects
    // must not use its pointer afterwards.
    EventListTest() {
        tw.LoadSceneText(kScene);
        caller = GameObject::Find("Caller")->GetComponent<Probe>();
        a = GameObject::Find("A")->GetComponent<Probe>();
        b = GameObject::Find("B")->GetComponent<Probe>();
        lamp = GameObject::Find("B/Lamp");
    }
    Probe* caller;
    Probe* a;
    Probe* b;
    GameObject* lamp;
};

TEST_F(EventListTest, WiredCallsRunInOrderWithTheirArguments) {
    std::string labelWhenPinged;
    // Reads the label at the moment of the ping, which proves that SetLabel ran before Ping;
    // checking it after Invoke would not show the order.
    a->on["Ping"] = [&](Probe& self) { labelWhenPinged = self.label; };
    caller->onPing.Invoke();
    EXPECT_EQ(labelWhenPinged, "hello");
    EXPECT_EQ(a->pings, 1);
    EXPECT_EQ(b->count, 7);
    EXPECT_EQ(b->mood, Mood::Busy);
    EXPECT_EQ(b->target.Get(), caller->gameObject());
    EXPECT_EQ(b->peer.Get(), a);
    EXPECT_FALSE(lamp->ActiveSelf());
    // The last wired call disables the probe, after it has been labelled and pinged.
    EXPECT_FALSE(a->Enabled());
}

TEST_F(EventListTest, CallsWhoseTargetIsGoneAreSkipped) {
    engine::Object::DestroyImmediate(a->gameObject());
    engine::Object::DestroyImmediate(lamp);
    caller->onPing.Invoke();
    EXPECT_EQ(b->count, 7);
    // SetPeer's own target is still there; only the object passed as its argument is gone, and the
    // peer ends up null.
    EXPECT_EQ(b->peer.Get(), nullptr) << "the argument went with its object";
}

TEST_F(EventListTest, CallsOnAComponentTheTargetNoLongerHasAreSkipped) {
    // Destroys only the component. Its object and the lamp below it stay, so the four probe calls
    // on b are skipped while the lamp is still switched off.
    engine::Object::DestroyImmediate(b);
    caller->onPing.Invoke();
    EXPECT_EQ(a->pings, 1);
    EXPECT_FALSE(lamp->ActiveSelf());
}

TEST_F(EventListTest, ListenersRunAfterTheWiredCallsAndRemoveAllKeepsTheWiredOnes) {
    std::vector<std::string> order;
    a->on["Ping"] = [&](Probe&) { order.push_back("wired"); };
    // AddListener returns a number that identifies this listener for RemoveListener.
    const int first = caller->onPing.AddListener([&] { order.push_back("first listener"); });
    caller->onPing.AddListener([&] { order.push_back("second listener"); });
    caller->onPing.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"wired", "first listener", "second listener"}));

    order.clear();
    caller->onPing.RemoveListener(first);
    // The first Invoke left probe a disabled, yet "wired" is logged again: a wired call reaches a
    // disabled component too.
    caller->onPing.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"wired", "second listener"}));

    order.clear();
    caller->onPing.RemoveAllListeners();
    caller->onPing.Invoke();
    EXPECT_EQ(order, std::vector<std::string>{"wired"});
    // Wired calls count as content, so the list is not empty although it has no listeners left.
    EXPECT_FALSE(caller->onPing.Empty());
}

TEST_F(EventListTest, ListenerAddedDuringInvokeWaitsForTheNextOne) {
    int added = 0;
    // The outer listener adds another inner one on every Invoke. The second Invoke runs the one
    // added by the first, while its own addition waits, so the count is 1 and not 2.
    caller->onPing.AddListener([&] { caller->onPing.AddListener([&] { ++added; }); });
    caller->onPing.Invoke();
    EXPECT_EQ(added, 0);
    caller->onPing.Invoke();
    EXPECT_EQ(added, 1);
}

TEST_F(EventListTest, EmptyListDoesNothing) {
    engine::EventList empty;
    EXPECT_TRUE(empty.Empty());
    // There is nothing to compare afterwards; the test passes if the call returns normally.
    empty.Invoke();
}

TEST_F(EventListTest, CallsAddedInCode) {
    engine::EventList list;
    EXPECT_TRUE(list.AddCall(b->gameObject(), "Test.Probe", "SetLabel", engine::Value::String("from code")));
    // The type name GameObject addresses the object itself rather than one of its components.
    EXPECT_TRUE(list.AddCall(lamp, "GameObject", "SetActive", engine::Value::Bool(false)));
    EXPECT_FALSE(list.AddCall(lamp, "Test.Probe", "Ping")) << "the lamp has no probe";
    EXPECT_FALSE(list.AddCall(b->gameObject(), "Test.Probe", "NoSuchOperation"));
    // The argument is checked when the call is added, and text is not accepted for a count.
    EXPECT_FALSE(list.AddCall(b->gameObject(), "Test.Probe", "SetCount", engine::Value::String("seven")));
    list.Invoke();
    EXPECT_EQ(b->label, "from code");
    EXPECT_FALSE(lamp->ActiveSelf());
    // The three refused calls left nothing behind in the list.
    EXPECT_EQ(list.calls.size(), 2u);
}

TEST_F(EventListTest, WrittenFormNamesTargetsCallsAndArguments) {
    const engine::Value written = engine::FieldCodec<engine::EventList>::Write(caller->onPing);
    // Stops the test here if the count is wrong, since the lines below index into the items.
    ASSERT_EQ(written.Items().size(), 8u);
    const engine::Value& first = written.Items()[0];
    EXPECT_EQ(first.Find("target")->AsObject(), a->gameObject());
    EXPECT_EQ(first.Find("call")->Text(), "Test.Probe.SetLabel");
    EXPECT_EQ(first.Find("arg")->Text(), "hello");
    // Ping was wired without an argument, so the key is left out rather than written as an empty
    // value.
    EXPECT_EQ(written.Items()[1].Find("arg"), nullptr);
}

}  // namespace
