/*
 * Implements the recording behaviour and the fixture on which the core tests are built. Each
 * lifecycle callback goes through Record, which adds "Object.Callback" to one process-wide list
 * and then runs the action a test has hooked on that name; the helpers filter this list. The
 * fixture registers the types and empties the list before it builds its world, so no test sees the
 * events of another.
 */
#include "tests/engine/core/Probe.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/RegisterGameTypes.h"

namespace test {

std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

std::vector<std::string> EventsOf(std::string_view objectName) {
    // With the dot, "A" does not pick up the events of an object named "AB".
    const std::string prefix = std::string(objectName) + ".";
    std::vector<std::string> calls;
    for (const std::string& e : Events())
        if (e.starts_with(prefix)) calls.push_back(e.substr(prefix.size()));
    return calls;
}

// Compares whole entries, so "A.Update" does not count "A.LateUpdate".
int CountOf(std::string_view call) {
    return static_cast<int>(std::count(Events().begin(), Events().end(), call));
}

// The event is written before the action runs, so whatever the action causes stands after it in
// the list, and the entry remains even if the action throws.
void Probe::Record(std::string_view callback) {
    Events().push_back(gameObject()->Name() + "." + std::string(callback));
    if (auto it = on.find(callback); it != on.end()) it->second(*this);
}

void Probe::Ping() {
    // Raised before the action runs, so that the action sees the new count.
    ++pings;
    Record("Ping");
}
void Probe::SetLabel(std::string text) {
    label = std::move(text);
}
void Probe::SetCount(int value) {
    count = value;
}
void Probe::SetMood(Mood value) {
    mood = value;
}
void Probe::SetTarget(engine::GameObject* object) {
    target = object;
}
void Probe::SetPeer(Probe* other) {
    peer = other;
}
// Throws without recording anything; tests use it to see how a failing operation is logged.
void Probe::Fail() {
    throw std::runtime_error("probe failure");
}

void Probe::Awake() {
    // Taken before Record, so an action on Awake can already read it.
    awakePosition = transform()->Position();
    Record("Awake");
}
void Probe::OnEnable() {
    Record("OnEnable");
}
void Probe::Start() {
    Record("Start");
}
void Probe::Update() {
    Record("Update");
}
void Probe::FixedUpdate() {
    Record("FixedUpdate");
}
void Probe::LateUpdate() {
    Record("LateUpdate");
}
void Probe::OnDisable() {
    Record("OnDisable");
}
void Probe::OnDestroy() {
    Record("OnDestroy");
}

namespace {
// Runs before the test world is made, so the world sees the probe types.
std::string RegisterFirst(const std::string& contentDir) {
    Probe::EnsureRegistered();
    Events().clear();
    return contentDir;
}
}  // namespace

bool Card::Loaded(std::string& error) {
    // Zero is accepted; -1 sets the error text and returns false.
    if (value >= 0) return true;
    error = "a card's value is never negative";
    return false;
}

// The members are built in the order of their declaration, and each one needs the one before: the
// world comes from tw, the scene from the world.
ProbeTest::ProbeTest(const std::string& contentDir)
    : tw(RegisterFirst(contentDir)), world(tw.World()), scene(world.CreateScene("Test", "", 0)) {}

Probe* ProbeTest::MakeProbe(const std::string& name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The parent is set before the component is added, because AddComponent runs Awake at once on
    // an active object and Awake reads the position.
    if (parent) object->transform()->SetParent(parent->transform(), false);
    return object->AddComponent<Probe>();
}

std::vector<std::string> ProbeTest::Without(std::string_view callback) {
    std::vector<std::string> kept;
    for (const std::string& e : Events())
        if (!e.ends_with("." + std::string(callback))) kept.push_back(e);
    return kept;
}

void Probe::EnsureRegistered() {
    // The registry is global while a fixture is built for each test, so the types must be
    // registered only once per process.
    static std::once_flag once;
    std::call_once(once, [] {
        game::RegisterAllTypes();
        engine::Registry& r = engine::Registry::Global();
        r.Enum<Mood>("Test.Mood").Value("Calm", Mood::Calm).Value("Busy", Mood::Busy);
        r.Asset<Card>("Test.Card")
            .Field("title", &Card::title)
            .Field("value", &Card::value)
            .Field("next", &Card::next);
        // These names are what scene text, Invoke and the log messages use. The lifecycle
        // callbacks are not registered as operations.
        r.Component<Probe>("Test.Probe")
            .Field("speed", &Probe::speed)
            .Field("count", &Probe::count)
            .Field("label", &Probe::label)
            .Field("mood", &Probe::mood)
            .Field("offset", &Probe::offset)
            .Field("target", &Probe::target)
            .Field("anchor", &Probe::anchor)
            .Field("peer", &Probe::peer)
            .Field("card", &Probe::card)
            .Field("targets", &Probe::targets)
            .Field("onPing", &Probe::onPing)
            .Field("pings", &Probe::pings, engine::kRuntime)
            .Op("Ping", &Probe::Ping)
            .Op("SetLabel", &Probe::SetLabel)
            .Op("SetCount", &Probe::SetCount)
            .Op("SetMood", &Probe::SetMood)
            .Op("SetTarget", &Probe::SetTarget)
            .Op("SetPeer", &Probe::SetPeer)
            .Op("Fail", &Probe::Fail);
    });
}

}  // namespace test
