/*
 * Registers the animation test types, prepares a content folder for each test, and implements the
 * receivers whose calls the tests check. Constructing the fixture registers the types, empties the
 * shared call list and writes build.yaml before the world starts on that folder. A test then
 * writes a controller, loads it through the asset database and puts it on an object. As frames
 * run, the event receiver and the state behaviour append text to the one list, while the
 * root-motion receiver keeps its own count.
 */
#include "tests/engine/anim/AnimTestSupport.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/anim/AnimationControllerAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDatabase.h"
#include "game/RegisterGameTypes.h"

namespace test {
namespace {

// The registry is global but a fixture is built for every test, so the once flag keeps later
// fixtures from registering the same types again.
void RegisterAnimTestTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        game::RegisterAllTypes();
        engine::Registry& r = engine::Registry::Global();
        r.Component<EventListener>("AnimTest.EventListener")
            .Op("Step", &EventListener::Step)
            .Op("Say", &EventListener::Say)
            .Op("Count", &EventListener::Count)
            .Op("Scale", &EventListener::Scale)
            .Op("Flag", &EventListener::Flag)
            .Op("Pick", &EventListener::Pick);
        r.Component<HalfMover>("AnimTest.HalfMover").Field("calls", &HalfMover::calls, engine::kRuntime);
        // Marking entries as run-time state makes a controller file that sets it fail to load,
        // which one of the fault cases relies on.
        r.Asset<StateLog, engine::StateBehaviour>("AnimTest.StateLog")
            .Field("label", &StateLog::label)
            .Field("clearOnExit", &StateLog::clearOnExit)
            .Field("entries", &StateLog::entries, engine::kRuntime);
    });
}

std::string Prepared(const TempContent& content) {
    RegisterAnimTestTypes();
    // The list is static and outlives a test, so without this a test would see the calls of the
    // one before.
    AnimCalls().clear();
    content.Write("build.yaml", "scenes: []\n");
    return content.Dir();
}

}  // namespace

std::vector<std::string>& AnimCalls() {
    static std::vector<std::string> calls;
    return calls;
}

void EventListener::Step() {
    AnimCalls().push_back("Step()");
}
void EventListener::Say(std::string text) {
    AnimCalls().push_back("Say(" + text + ")");
}
void EventListener::Count(int value) {
    AnimCalls().push_back(fmt::format("Count({})", value));
}
void EventListener::Scale(float value) {
    AnimCalls().push_back(fmt::format("Scale({})", value));
}
void EventListener::Flag(bool value) {
    AnimCalls().push_back(fmt::format("Flag({})", value));
}
void EventListener::Pick(engine::Asset* asset) {
    AnimCalls().push_back("Pick(" + (asset ? asset->AssetPath() : std::string("null")) + ")");
}

// Needs an animation controller on the same object. A frame's motion of (0, 0, 1) moves the object
// by (0, 0, 0.5), so a test can tell this from the full motion.
void HalfMover::OnAnimatorMove() {
    ++calls;
    const auto* animation = GetComponent<engine::AnimationController>();
    transform()->SetPosition(transform()->Position() + animation->DeltaPosition() * 0.5f);
}

void StateLog::Record(engine::AnimationController& c, const char* callback) const {
    AnimCalls().push_back(fmt::format("{}.{}.{}#{}", c.gameObject()->Name(), label, callback, entries));
}

// Counts before recording, so the first entry of label A on Hero reads "Hero.A.Enter#1", and later
// callbacks keep #1 until the state is entered again.
void StateLog::OnStateEnter(engine::AnimationController& c, const engine::AnimationStateInfo&) {
    ++entries;
    Record(c, "Enter");
}
void StateLog::OnStateUpdate(engine::AnimationController& c, const engine::AnimationStateInfo&) {
    Record(c, "Update");
}
void StateLog::OnStateMove(engine::AnimationController& c, const engine::AnimationStateInfo&) {
    Record(c, "Move");
}
void StateLog::OnStateExit(engine::AnimationController& c, const engine::AnimationStateInfo&) {
    Record(c, "Exit");
    if (!clearOnExit.empty()) c.SetBool(clearOnExit, false);
}

// Members are initialised in the order the header declares them: content must exist before
// Prepared fills it, and tw before world refers into it.
AnimTest::AnimTest() : tw(Prepared(content)), world(tw.World()), scene(world.CreateScene("Test", "", 0)) {}

void AnimTest::WriteController(const std::string& name, const std::string& body) const {
    content.Write("assets/anim/" + name + ".yaml", "type: AnimationControllerAsset\n" + body);
}

// With an error pointer the caller judges the message, which is empty on success. Without one, a
// message fails the test but execution goes on. The result is null when nothing loaded or the
// asset is of another type.
engine::AnimationControllerAsset* AnimTest::LoadController(const std::string& name, std::string* error) {
    std::string problem;
    engine::Asset* asset = engine::AssetDatabase::Get().Load("anim/" + name, problem);
    if (error)
        *error = problem;
    else
        EXPECT_EQ(problem, "") << "anim/" << name;
    return dynamic_cast<engine::AnimationControllerAsset*>(asset);
}

// The controller file must be written before this call; a failed load is reported as a test
// failure and leaves the controller null.
engine::AnimationController* AnimTest::Animated(const std::string& name, const std::string& objectName) {
    engine::GameObject* object = engine::GameObject::Create(objectName);
    auto* animation = object->AddComponent<engine::AnimationController>();
    animation->controller = LoadController(name);
    return animation;
}

}  // namespace test
