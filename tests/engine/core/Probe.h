// A test behaviour that records every lifecycle call it receives and carries one field of each common
// kind, so tests can load it from scene text, wire event lists to it and invoke its operations by name.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "tests/TestSupport.h"

namespace engine {
class GameObject;
class Registry;
class Transform;
}  // namespace engine

namespace test {

enum class Mood { Calm = 0, Busy = 5 };

/// A test data asset; a negative value is refused when it loads.
class Card : public engine::Asset {
  public:
    std::string title;
    int value = 1;
    engine::Ref<Card> next;
    bool Loaded(std::string& error) override;
};

class Probe : public engine::Behaviour {
  public:
    /// Registers the probe types once, after every game type.
    static void EnsureRegistered();

    // Scene data.
    float speed = 1.5f;
    int count = 3;
    std::string label;
    Mood mood = Mood::Calm;
    engine::Vector3 offset{1, 2, 3};
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<Probe> peer;
    engine::Ref<Card> card;
    std::vector<engine::Ref<engine::GameObject>> targets;
    engine::EventList onPing;
    // Run-time state.
    int pings = 0;
    engine::Vector3 awakePosition;

    void Ping();
    void SetLabel(std::string text);
    void SetCount(int value);
    void SetMood(Mood value);
    void SetTarget(engine::GameObject* object);
    void SetPeer(Probe* other);
    void Fail();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Actions run right after a callback of that name is recorded ("Update", "OnDestroy", ...).
    std::map<std::string, std::function<void(Probe&)>, std::less<>> on;

  private:
    void Record(std::string_view callback);
};

/// Every recorded call of every probe since the last Clear, as "ObjectName.Callback".
std::vector<std::string>& Events();
/// The recorded calls of one object, callbacks only.
std::vector<std::string> EventsOf(std::string_view objectName);
/// How many times `call` ("A.Update") was recorded.
int CountOf(std::string_view call);

/// A fresh world with the probe types registered, one scene "Test" and an empty event record.
class ProbeTest : public ::testing::Test {
  protected:
    /// contentDir empty: the repository's content/ folder.
    explicit ProbeTest(const std::string& contentDir = {});
    /// A new live object with a probe, at the root or under `parent`.
    Probe* MakeProbe(const std::string& name, engine::GameObject* parent = nullptr);
    /// Recorded events with the given callback name removed.
    static std::vector<std::string> Without(std::string_view callback);

    TestWorld tw;
    engine::World& world;
    engine::Scene* scene;
};

}  // namespace test
