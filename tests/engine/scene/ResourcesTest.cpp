/*
 * Builds live objects from YAML templates and copies existing hierarchies, then checks where the
 * results sit, what their references point to and which lifecycle events they logged. The base
 * fixture writes a small crate template to disk and creates a turned parent object; the copying
 * fixture adds a lamp hierarchy wired with references both into and out of itself. Tests read
 * results through the probe component's fields and through a shared event log counted by
 * "name.event" strings, so object names matter. Failure cases check the returned null or empty
 * result, and mostly the logged message too.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Probe.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/engine/scene/SceneContent.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Resources;
using engine::Vector3;
using test::Probe;

class ResourcesTest : public test::SceneContent, public test::ProbeTest {
  protected:
    // Dir() is usable here because SceneContent is listed first among the bases and is therefore
    // constructed before ProbeTest.
    ResourcesTest() : ProbeTest(Dir()) {
        // The root's probe refers to its own child by id, so a test can tell whether an instance
        // points at its own lid or at another instance's.
        Write("resources/Crate.yaml", R"(template: Crate
objects:
  - name: Crate
    components:
      - type: Test.Probe
        count: 9
        target: {ref: lid}
        card: {asset: cards/king}
    children:
      - name: Lid
        id: lid
        position: [0, 1, 0]
        components:
          - type: Test.Probe
)");
        // The holder is moved and turned so that a pose taken as local gives a different world
        // result from one taken as world. It is also the one root object that the broken-template
        // test expects to find left over.
        holder = GameObject::Create("Holder");
        holder->transform()->SetPosition({10, 0, 0});
        holder->transform()->SetEulerAngles({0, 90, 0});
    }
    GameObject* holder;
};

TEST_F(ResourcesTest, TemplateInstancesAreNamedCloneAndReadTheirFields) {
    const engine::Template* crate = Resources::Load("Crate");
    ASSERT_NE(crate, nullptr);
    GameObject* first = Resources::Instantiate(crate);
    GameObject* second = Resources::Instantiate(crate);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Name(), "Crate(Clone)");
    EXPECT_EQ(first->GetScene(), scene);
    Probe* probe = first->GetComponent<Probe>();
    EXPECT_EQ(probe->count, 9);
    EXPECT_EQ(probe->target.Get(), first->transform()->Find("Lid")->gameObject()) << "references stay inside";
    // Two instances of one template must not share a lid, so the id is resolved afresh for each
    // instantiation.
    EXPECT_NE(second->GetComponent<Probe>()->target.Get(), probe->target.Get());
    EXPECT_EQ(probe->card->title, "King");
    // The log is keyed by object name and both roots are called "Crate(Clone)", so two instances
    // add up to 2. The child keeps its plain name "Lid".
    EXPECT_EQ(test::CountOf("Crate(Clone).Awake"), 2);
    EXPECT_EQ(test::CountOf("Lid.OnEnable"), 2);
    EXPECT_EQ(Resources::Load("Crate"), crate) << "loaded once";
}

TEST_F(ResourcesTest, PoseIsSetBeforeAwake) {
    GameObject* crate =
        Resources::Instantiate(Resources::Load("Crate"), {1, 2, 3}, Quaternion::Euler(0, 180, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(Near(crate->GetComponent<Probe>()->awakePosition, {1, 2, 3}));
    // The lid sits 1 above the root in local space, and a half turn about y leaves that offset
    // alone: (1, 2, 3) + (0, 1, 0) = (1, 3, 3). The child's Awake must therefore see the root's
    // final pose as well.
    EXPECT_TRUE(
        Near(crate->transform()->Find("Lid")->gameObject()->GetComponent<Probe>()->awakePosition, {1, 3, 3}));
    EXPECT_TRUE(SameRotation(crate->transform()->Rotation(), Quaternion::Euler(0, 180, 0)));
}

TEST_F(ResourcesTest, InstantiatedUnderAParent) {
    GameObject* crate = Resources::Instantiate(Resources::Load("Crate"), holder->transform());
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform()->Parent(), holder->transform());
    // With no pose given, the crate takes its place from the parent: a zero local position under
    // the holder is (10, 0, 0) in the world.
    EXPECT_TRUE(Near(crate->transform()->Position(), {10, 0, 0}));
    EXPECT_EQ(test::CountOf("Crate(Clone).Awake"), 1);

    GameObject* placed = Resources::Instantiate(Resources::Load("Crate"), {0, 5, 0}, Quaternion::Identity(),
                                                holder->transform());
    ASSERT_NE(placed, nullptr);
    // Read as a local position, {0, 5, 0} would have ended up at (10, 5, 0) under the holder.
    EXPECT_TRUE(Near(placed->transform()->Position(), {0, 5, 0})) << "the pose is in world space";
    EXPECT_TRUE(Near(placed->GetComponent<Probe>()->awakePosition, {0, 5, 0}));
    EXPECT_EQ(holder->transform()->ChildCount(), 2);
}

TEST_F(ResourcesTest, InstantiatedUnderAnInactiveParentWaitsToAwake) {
    holder->SetActive(false);
    GameObject* crate = Resources::Instantiate(Resources::Load("Crate"), holder->transform());
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(test::CountOf("Crate(Clone).Awake"), 0);
    holder->SetActive(true);
    EXPECT_EQ(test::CountOf("Crate(Clone).Awake"), 1);
}

TEST_F(ResourcesTest, MissingOrBrokenTemplatesAreReported) {
    EXPECT_EQ(Resources::Load("Nope"), nullptr);
    EXPECT_TRUE(tw.Log().Contains("no template \"Nope\""));
    // The cast picks the template overload; a bare nullptr would fit the GameObject overload too.
    EXPECT_EQ(Resources::Instantiate(static_cast<const engine::Template*>(nullptr)), nullptr);
    EXPECT_TRUE(tw.Log().Contains("Instantiate: the template is missing"));

    Write("resources/Empty.yaml", "template: Empty\nobjects: []\n");
    EXPECT_EQ(Resources::Load("Empty"), nullptr);
    EXPECT_TRUE(tw.Log().Contains("Empty.yaml: a template holds at least one object"));

    Write("resources/Broken.yaml",
          "template: Broken\nobjects:\n  - name: A\n    components:\n      - type: Test.Probe\n        "
          "count: lots\n");
    const engine::Template* broken = Resources::Load("Broken");
    ASSERT_NE(broken, nullptr) << "the structure is fine; the fields are read when it is instantiated";
    EXPECT_EQ(Resources::Instantiate(broken), nullptr);
    EXPECT_TRUE(tw.Log().Contains("Broken.yaml:6: "));
    EXPECT_TRUE(tw.Log().Contains("Cannot instantiate template Broken"));
    EXPECT_EQ(engine::FindObjectsOfType<Probe>(true).size(), 0u) << "nothing of it stays";
    // Only the holder from the fixture is left as a root, so the failed instantiation also removed
    // the object it was building.
    EXPECT_EQ(scene->RootObjects().size(), 1u);

    // Check hands its errors back as a list, with the object, component and field named, and gives
    // an empty list for a template that reads well.
    const auto errors = world.Service<Resources>().Check("Broken");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken.yaml:6: A: Test.Probe.count: expected an integer"), std::string::npos)
        << errors[0];
    EXPECT_TRUE(world.Service<Resources>().Check("Crate").empty());
}

class CopyTest : public ResourcesTest {
  protected:
    // The lamp mixes references to its own parts with references to a separate root, and includes
    // an inactive child and a disabled component, so a copy has to treat each kind differently.
    CopyTest() {
        original = GameObject::Create("Lamp");
        GameObject* bulb = GameObject::Create("Bulb");
        bulb->transform()->SetParent(original->transform(), false);
        bulb->transform()->SetLocalPosition({0, 2, 0});
        GameObject* spare = GameObject::Create("Spare");
        spare->transform()->SetParent(original->transform(), false);
        spare->SetActive(false);
        outside = GameObject::Create("Outside")->AddComponent<Probe>();

        probe = original->AddComponent<Probe>();
        probe->count = 12;
        probe->label = "lamp";
        probe->target = bulb;
        probe->anchor = bulb->transform();
        probe->peer = outside;
        probe->targets = {original, outside->gameObject()};
        // Set to a non-zero value so that a copy showing 0 proves the field was left out.
        probe->pings = 5;
        bulbProbe = bulb->AddComponent<Probe>();
        // A reference from child back to root, the opposite direction to the root's target and
        // anchor.
        bulbProbe->peer = probe;
        bulbProbe->SetEnabled(false);
        probe->onPing.AddCall(bulb, "GameObject", "SetActive", engine::Value::Bool(false));
        // The object argument has to be redirected in a copy just as the call's target is. This
        // call comes after the one that switches the bulb off, so it also has to reach an inactive
        // object.
        probe->onPing.AddCall(bulb, "Test.Probe", "SetTarget", engine::Value::ObjectRef(original));
        // Adding the probes above has already logged events. Only the root of a copy is renamed,
        // so without this the original's "Bulb.Awake" would be counted together with the copy's.
        test::Events().clear();
    }
    GameObject* original;
    Probe* probe;
    Probe* bulbProbe;
    // Belongs to a root of its own, so copies of the lamp must keep pointing at this same probe.
    Probe* outside;
};

TEST_F(CopyTest, CopyMapsReferencesInsideTheCopyAndKeepsOthers) {
    GameObject* copy = Resources::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Lamp(Clone)");
    Probe* p = copy->GetComponent<Probe>();
    GameObject* copiedBulb = copy->transform()->Find("Bulb")->gameObject();
    EXPECT_EQ(p->count, 12);
    EXPECT_EQ(p->label, "lamp");
    EXPECT_EQ(p->target.Get(), copiedBulb);
    EXPECT_EQ(p->anchor.Get(), copiedBulb->transform());
    EXPECT_EQ(p->peer.Get(), outside);
    // One list holds both kinds of reference: the entry for the lamp itself becomes the copy,
    // while the outside entry stays as it was.
    EXPECT_EQ(p->targets[0].Get(), copy);
    EXPECT_EQ(p->targets[1].Get(), outside->gameObject());
    EXPECT_EQ(p->pings, 0) << "run-time state is not copied";
    Probe* copiedBulbProbe = copiedBulb->GetComponent<Probe>();
    EXPECT_EQ(copiedBulbProbe->peer.Get(), p);
    EXPECT_FALSE(copiedBulbProbe->Enabled());
    EXPECT_FALSE(copy->transform()->Find("Spare")->gameObject()->ActiveSelf());
    EXPECT_TRUE(Near(copiedBulb->transform()->LocalPosition(), {0, 2, 0}));
    EXPECT_EQ(test::CountOf("Lamp(Clone).Awake"), 1);
    EXPECT_EQ(test::CountOf("Bulb.Awake"), 1);
}

TEST_F(CopyTest, CopiedEventListsCallTheCopies) {
    GameObject* copy =
        Resources::Instantiate(original, {0, 0, 5}, Quaternion::Identity(), holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Parent(), holder->transform());
    EXPECT_TRUE(Near(copy->transform()->Position(), {0, 0, 5}));
    GameObject* copiedBulb = copy->transform()->Find("Bulb")->gameObject();
    copy->GetComponent<Probe>()->onPing.Invoke();
    EXPECT_FALSE(copiedBulb->ActiveSelf());
    // If the copied call still targeted the original's bulb, invoking it would have switched that
    // one off instead.
    EXPECT_TRUE(original->transform()->Find("Bulb")->gameObject()->ActiveSelf());
    EXPECT_EQ(copiedBulb->GetComponent<Probe>()->target.Get(), copy);
}

TEST_F(CopyTest, CopyOfALoadedObjectWithWiredReferenceArguments) {
    // Here the event calls come from a scene file and not from AddCall, so their targets and
    // arguments start as textual references. Loading additively keeps the fixture's own scene in
    // place.
    const auto errors =
        world.Service<engine::SceneManager>().LoadNow(Write("scenes/Wired.yaml", R"(scene: Wired
objects:
  - name: Switch
    id: switch
    components:
      - type: Test.Probe
        onPing:
          - {target: switch/Light, call: Test.Probe.SetTarget, arg: {ref: switch}}
          - {target: switch/Light, call: Test.Probe.SetPeer, arg: {ref: switch/Light}}
    children:
      - name: Light
        components:
          - type: Test.Probe
)"),
                                                      engine::LoadSceneMode::Additive);
    ASSERT_TRUE(errors.empty()) << errors[0];
    GameObject* copy = Resources::Instantiate(GameObject::Find("Switch"));
    ASSERT_NE(copy, nullptr);
    copy->GetComponent<Probe>()->onPing.Invoke();
    Probe* light = copy->transform()->Find("Light")->gameObject()->GetComponent<Probe>();
    EXPECT_EQ(light->target.Get(), copy);
    // The argument names the Light object while the peer is a Probe, so the call has to end up
    // with the probe on the copied Light.
    EXPECT_EQ(light->peer.Get(), light);
}

TEST_F(CopyTest, SeveralCopiesAtOnceEachPointIntoThemselves) {
    const std::vector<GameObject*> copies = Resources::Instantiate(original, holder->transform(), 3);
    ASSERT_EQ(copies.size(), 3u);
    for (GameObject* copy : copies) {
        EXPECT_EQ(copy->transform()->Parent(), holder->transform());
        Probe* p = copy->GetComponent<Probe>();
        GameObject* copiedBulb = copy->transform()->Find("Bulb")->gameObject();
        // Checked per copy, because a reference map shared between the copies would leave some of
        // them pointing into a sibling.
        EXPECT_EQ(p->target.Get(), copiedBulb);
        EXPECT_EQ(p->peer.Get(), outside);
        EXPECT_EQ(copiedBulb->GetComponent<Probe>()->peer.Get(), p);
    }
    EXPECT_NE(copies[0], copies[1]);
    EXPECT_EQ(test::CountOf("Lamp(Clone).Awake"), 3);
    // The count of 2 does not matter when there is no original: the result is an empty list, not
    // one holding null entries.
    EXPECT_TRUE(Resources::Instantiate(static_cast<GameObject*>(nullptr), nullptr, 2).empty());
}

TEST_F(CopyTest, CopyOfAMissingObjectIsReported) {
    EXPECT_EQ(Resources::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_TRUE(tw.Log().Contains("Instantiate: the original object is missing"));
}

}  // namespace
