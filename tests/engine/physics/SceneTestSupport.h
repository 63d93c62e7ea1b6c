// Helpers for the tests of the physics components: objects by path in a loaded scene, and a behaviour
// that writes down the trigger calls it receives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine::physics::test {

/// The active object at a path; fails the test when there is none.
inline GameObject* Object(const std::string& path) {
    GameObject* object = GameObject::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object;
}

template <class T>
T* Get(const std::string& path) {
    GameObject* object = Object(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return component;
}

/// Writes "<own object> enter <other collider's object>" (or exit) to a shared list.
class TriggerLog : public Behaviour {
  public:
    explicit TriggerLog(std::vector<std::string>& calls) : calls_(calls) {}
    void OnTriggerEnter(Collider* other) override { Write("enter", other); }
    void OnTriggerExit(Collider* other) override { Write("exit", other); }

  private:
    void Write(const char* what, Collider* other) {
        calls_.push_back(gameObject()->Name() + " " + what + " " + other->gameObject()->Name());
    }
    std::vector<std::string>& calls_;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A static slab 40 m wide whose top face is y = 0, as scene text.
inline constexpr const char* kGround = R"(
  - name: Ground
    components:
      - type: BoxCollider
        size: [40, 2, 40]
        center: [0, -1, 0]
)";

}  // namespace engine::physics::test
