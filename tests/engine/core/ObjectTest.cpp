/*
 * Checks how objects live and end, and how they are found. References resolve through a handle of
 * slot index and generation, so they turn unset once their object is gone, even if the slot is
 * used again. Destroy marks an object and the end of the frame removes it, while DestroyImmediate
 * removes it within the call; both must stand being called from the callbacks they cause. The
 * second half looks up objects by name, path and tag and components by type, where inactive ones
 * are passed over unless asked for.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/engine/core/Probe.h"

namespace {

using engine::GameObject;
using engine::Object;
using engine::Ref;
using test::Probe;

class ObjectTest : public test::ProbeTest {};

TEST_F(ObjectTest, DestroyUnsetsReferencesAtTheEndOfTheFrame) {
    Probe* probe = MakeProbe("A");
    GameObject* object = probe->gameObject();
    Ref<GameObject> toObject(object);
    Ref<Probe> toProbe(probe);
    // Called in the middle of the frame, so the object has to outlive its own Update and go when
    // the frame ends. The probe goes with it, and its reference is unset as well.
    probe->on["Update"] = [](Probe& self) { Object::Destroy(self.gameObject()); };
    world.Frame();
    EXPECT_FALSE(toObject.IsSet());
    EXPECT_FALSE(toProbe.IsSet());
    EXPECT_EQ(toObject.Get(), nullptr);
    // The object still ran the rest of the frame it was destroyed in.
    EXPECT_EQ(test::CountOf("A.LateUpdate"), 1);
}

TEST_F(ObjectTest, DestroyedObjectStaysUntilTheFrameEnds) {
    Probe* probe = MakeProbe("A");
    Ref<GameObject> ref(probe->gameObject());
    Object::Destroy(probe->gameObject());
    EXPECT_TRUE(ref.IsSet());
    // Code that holds a reference can still use the object here, and can ask whether it is about
    // to go.
    EXPECT_TRUE(ref->IsDestroyPending());
    world.Frame();
    EXPECT_FALSE(ref.IsSet());
}

TEST_F(ObjectTest, DestroyImmediateUnsetsAtOnce) {
    Probe* probe = MakeProbe("A");
    Ref<GameObject> object(probe->gameObject());
    Ref<Probe> component(probe);
    // Ends the component alone; its object stays and no longer finds it. The callbacks are
    // therefore already complete when the object itself goes, and none comes twice.
    Object::DestroyImmediate(probe);
    EXPECT_FALSE(component.IsSet());
    ASSERT_TRUE(object.IsSet());
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    Object::DestroyImmediate(object.Get());
    EXPECT_FALSE(object.IsSet());
    EXPECT_EQ(test::EventsOf("A"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(ObjectTest, ReusedSlotDoesNotReviveAnOldReference) {
    GameObject* first = GameObject::Create("First");
    // Copied before the object dies, as the pointer must not be used afterwards.
    const engine::ObjectHandle oldHandle = first->Handle();
    Ref<GameObject> old(first);
    Object::DestroyImmediate(first);
    GameObject* second = GameObject::Create("Second");
    EXPECT_EQ(second->Handle().index, oldHandle.index) << "the freed slot is expected to be reused";
    // The index is the same, so only the generation tells the two apart. Without its change the
    // old reference would now point to Second.
    EXPECT_NE(second->Handle().generation, oldHandle.generation);
    EXPECT_FALSE(old.IsSet());
    EXPECT_EQ(Object::Resolve(oldHandle), nullptr);
    EXPECT_FALSE(old == second);
}

TEST_F(ObjectTest, DestroyingAnObjectDestroysItsChildren) {
    Probe* parent = MakeProbe("Parent");
    Probe* child = MakeProbe("Child", parent->gameObject());
    Probe* grandchild = MakeProbe("Grandchild", child->gameObject());
    Ref<Probe> refs[] = {parent, child, grandchild};
    const size_t before = world.ObjectCount();
    Object::Destroy(parent->gameObject());
    world.Frame();
    for (const auto& ref : refs) EXPECT_FALSE(ref.IsSet());
    // Three objects went, each with a transform and a probe, and the count fell by 3: it counts
    // game objects, not components.
    EXPECT_EQ(world.ObjectCount(), before - 3);
    EXPECT_TRUE(scene->RootObjects().empty());
    // Children end before their parents.
    auto destroys = test::Events();
    // Keeps the OnDestroy events only, as the order of the other callbacks is not the point here.
    std::erase_if(destroys, [](const std::string& e) { return !e.ends_with("OnDestroy"); });
    EXPECT_EQ(destroys,
              (std::vector<std::string>{"Grandchild.OnDestroy", "Child.OnDestroy", "Parent.OnDestroy"}));
}

TEST_F(ObjectTest, DestroyingAChildLeavesTheParent) {
    Probe* parent = MakeProbe("Parent");
    Probe* child = MakeProbe("Child", parent->gameObject());
    Object::DestroyImmediate(child->gameObject());
    EXPECT_EQ(parent->transform()->ChildCount(), 0);
    ASSERT_EQ(scene->RootObjects().size(), 1u);
    EXPECT_EQ(scene->RootObjects()[0], parent->gameObject());
}

// A callback that destroys an object being destroyed with it, or its own object, must not free it twice.
TEST_F(ObjectTest, DestroyImmediateInsideOnDestroyOfTheSameTree) {
    Probe* parent = MakeProbe("Parent");
    Probe* child = MakeProbe("Child", parent->gameObject());
    MakeProbe("Sibling", parent->gameObject());
    // The action keeps the object itself, so it need not go through the child's probe, which is
    // ending in the same call.
    GameObject* childObject = child->gameObject();
    parent->on["OnDisable"] = [childObject](Probe&) { Object::DestroyImmediate(childObject); };
    parent->on["OnDestroy"] = [](Probe& self) { Object::DestroyImmediate(self.gameObject()); };
    Object::DestroyImmediate(parent->gameObject());
    EXPECT_TRUE(scene->RootObjects().empty());
    EXPECT_EQ(test::CountOf("Child.OnDestroy"), 1);
    EXPECT_EQ(test::CountOf("Parent.OnDestroy"), 1);
}

// The destroys at the end of a frame go on until none is left: B is marked only while A is being
// destroyed, and is still gone when the same Frame returns.
TEST_F(ObjectTest, DestroyInsideOnDestroyIsHandledInTheSameFlush) {
    Probe* a = MakeProbe("A");
    Probe* b = MakeProbe("B");
    Ref<Probe> refB(b);
    GameObject* bObject = b->gameObject();
    a->on["OnDestroy"] = [bObject](Probe& self) {
        Object::Destroy(bObject);
        Object::Destroy(self.gameObject());  // already going: ignored
    };
    Object::Destroy(a->gameObject());
    world.Frame();
    EXPECT_FALSE(refB.IsSet());
    EXPECT_EQ(test::CountOf("A.OnDestroy"), 1);
}

TEST_F(ObjectTest, DestroyingASiblingComponentInsideOnDestroy) {
    Probe* first = MakeProbe("A");
    Probe* second = first->gameObject()->AddComponent<Probe>();
    first->on["OnDestroy"] = [second](Probe&) { Object::DestroyImmediate(second); };
    Object::DestroyImmediate(first->gameObject());
    // Both probes record under the name "A", so 2 means one OnDestroy each; ending the second one
    // twice would give 3.
    EXPECT_EQ(test::CountOf("A.OnDestroy"), 2);
}

// Both ways of destroying refuse a transform and log one error each, since an object is never
// without its transform.
TEST_F(ObjectTest, TransformCannotBeDestroyedAlone) {
    GameObject* object = GameObject::Create("A");
    Object::Destroy(object->transform());
    Object::DestroyImmediate(object->transform());
    world.Frame();
    EXPECT_NE(object->transform(), nullptr);
    EXPECT_EQ(tw.Log().Count("A transform cannot be destroyed"), 2u);
}

// Three trees for the lookups: Root alone, Hidden with Child, and HUD/Canvas/Next. Root and Hidden
// share the tag Player, so a search that forgot to pass over inactive objects would return both.
class FindTest : public test::ProbeTest {
  protected:
    FindTest() {
        root = GameObject::Create("Root");
        root->SetTag("Player");
        hidden = GameObject::Create("Hidden");
        hidden->SetTag("Player");
        GameObject* child = GameObject::Create("Child");
        child->transform()->SetParent(hidden->transform());
        hud = GameObject::Create("HUD");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->transform()->SetParent(hud->transform());
        next = GameObject::Create("Next");
        next->transform()->SetParent(canvas->transform());
        next->SetTag("Button");
        // Child keeps its own active flag and is inactive only through its parent, so the lookups
        // have to go by the state in the hierarchy.
        hidden->SetActive(false);
    }
    GameObject* root;
    GameObject* hidden;
    GameObject* hud;
    GameObject* next;
};

// A path may begin at any object, not only at a root: "Canvas/Next" is found below HUD. All of its
// parts must match, so "HUD/Nope" gives null and not HUD.
TEST_F(FindTest, FindsActiveObjectsByNameAndPath) {
    EXPECT_EQ(GameObject::Find("Root"), root);
    EXPECT_EQ(GameObject::Find("HUD/Canvas/Next"), next);
    EXPECT_EQ(GameObject::Find("Next"), next);
    EXPECT_EQ(GameObject::Find("Canvas/Next"), next);
    EXPECT_EQ(GameObject::Find("HUD/Nope"), nullptr);
    EXPECT_EQ(GameObject::Find("Nope"), nullptr);
}

TEST_F(FindTest, InactiveObjectsAndTheirChildrenAreNotFound) {
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_EQ(GameObject::Find("Hidden/Child"), nullptr);
    GameObject::Find("HUD/Canvas/Next")->SetActive(false);
    EXPECT_EQ(GameObject::Find("HUD/Canvas/Next"), nullptr);
    hidden->SetActive(true);
    // Child was never switched on itself; activating its parent is enough to find it again.
    EXPECT_EQ(GameObject::Find("Hidden/Child")->Name(), "Child");
}

TEST_F(FindTest, FindsByTagAmongActiveObjectsOnly) {
    EXPECT_EQ(GameObject::FindWithTag("Player"), root);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{root});
    EXPECT_EQ(GameObject::FindWithTag("Button"), next);
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
    hidden->SetActive(true);
    // The results follow the order of the objects in the scene, Root before Hidden.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{root, hidden}));
}

TEST_F(FindTest, ObjectsPendingDestroyAreNotFound) {
    // Lookups pass over a marked object at once, although references to it stay set until the
    // frame ends.
    Object::Destroy(root);
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
}

TEST_F(FindTest, PersistentObjectsAreFound) {
    // The whole tree moves with its root, so Next changes scene as well, and lookups cover the
    // persistent scene like any other.
    world.DontDestroyOnLoad(hud);
    EXPECT_EQ(hud->GetScene(), world.PersistentScene());
    EXPECT_EQ(next->GetScene(), world.PersistentScene());
    EXPECT_EQ(GameObject::Find("HUD/Canvas/Next"), next);
}

// Without the flag only enabled components on active objects count. The probe on Hidden is added
// first, yet the one on Root comes first in the results: the order is that of the objects, not
// that of adding.
TEST_F(FindTest, FindObjectOfTypeSkipsDisabledAndInactiveUnlessAsked) {
    Probe* onHidden = hidden->AddComponent<Probe>();
    Probe* disabled = root->AddComponent<Probe>();
    disabled->SetEnabled(false);
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), nullptr);
    EXPECT_TRUE(engine::FindObjectsOfType<Probe>().empty());
    EXPECT_EQ(engine::FindObjectOfType<Probe>(true), disabled);
    EXPECT_EQ(engine::FindObjectsOfType<Probe>(true), (std::vector<Probe*>{disabled, onHidden}));
    Probe* live = next->AddComponent<Probe>();
    EXPECT_EQ(engine::FindObjectOfType<Probe>(), live);
    EXPECT_EQ(engine::FindObjectsOfType<Probe>(), std::vector<Probe*>{live});
}

// Three types for the lookups by type; a search for the base Part must also return a SpecialPart.
struct Part : engine::Behaviour {};
struct SpecialPart : Part {};
struct Other : engine::Behaviour {};

// Lookups by type are kept per object; every change of its component list must be seen by the next one.
TEST_F(FindTest, ComponentLookupsFollowTheComponentList) {
    GameObject* object = GameObject::Create("Parts");
    // This miss comes first on purpose, so that a kept result exists which the following
    // AddComponent has to drop.
    EXPECT_EQ(object->GetComponent<Part>(), nullptr);
    SpecialPart* special = object->AddComponent<SpecialPart>();
    EXPECT_EQ(object->GetComponent<Part>(), special) << "a miss is not kept once the type is added";
    Part* plain = object->AddComponent<Part>();
    EXPECT_EQ(object->GetComponent<Part>(), special) << "the first in the list, derived types included";
    EXPECT_EQ(object->GetComponent<Other>(), nullptr);
    // The kept answer for Part was this component. The lookup must move on to the next match and
    // not return freed memory.
    Object::DestroyImmediate(special);
    EXPECT_EQ(object->GetComponent<Part>(), plain);
    EXPECT_EQ(object->GetComponent<SpecialPart>(), nullptr);
    Object::Destroy(plain);
    // Lookups by type on an object still return a marked component, unlike the search for marked
    // objects by name.
    EXPECT_EQ(object->GetComponent<Part>(), plain) << "until the end of the frame";
    world.Frame();
    EXPECT_EQ(object->GetComponent<Part>(), nullptr);
    EXPECT_EQ(object->GetComponent<engine::Transform>(), object->transform());
}

// Components end last first; one that looks up a sibling as it ends must not get one that already has.
TEST_F(FindTest, AComponentEndingWithItsObjectDoesNotFindSiblingsThatEndedBefore) {
    // Looks up its sibling in its destructor and writes the result through a pointer to a local of
    // the test, since the component itself cannot be read afterwards.
    struct Looker : engine::Behaviour {
        Other** seen = nullptr;
        ~Looker() override { *seen = GetComponent<Other>(); }
    };
    Other* seen = nullptr;
    GameObject* object = GameObject::Create("Siblings");
    object->AddComponent<Looker>()->seen = &seen;
    // Added after the Looker, so it ends before it.
    Other* other = object->AddComponent<Other>();
    // This lookup also fills the kept result for Other, which would be a dangling pointer in the
    // Looker's destructor if it were not dropped.
    ASSERT_EQ(object->GetComponent<Other>(), other);
    Object::DestroyImmediate(object);
    EXPECT_EQ(seen, nullptr);
}

TEST_F(FindTest, ComponentSearchInChildrenAndParents) {
    Probe* onNext = next->AddComponent<Probe>();
    Probe* onHidden = hidden->AddComponent<Probe>();
    EXPECT_EQ(hud->GetComponentInChildren<Probe>(), onNext);
    // Both directions begin with the object itself, so Next finds its own probe before any on a
    // parent.
    EXPECT_EQ(next->GetComponentInParent<Probe>(), onNext);
    Probe* onHud = hud->AddComponent<Probe>();
    // Canvas has no probe, so the search climbs on to HUD.
    EXPECT_EQ(next->transform()->Parent()->gameObject()->GetComponentInParent<Probe>(), onHud);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<Probe>(true), onHidden);
    // HUD itself, Canvas and Next: the starting object counts too.
    EXPECT_EQ(hud->GetComponentsInChildren<engine::Transform>().size(), 3u);
}

}  // namespace
