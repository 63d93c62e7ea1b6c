// Scaffolding for the animation tests: a world over a content folder of its own where each test writes
// the controller assets it needs, an animated object, and test types that record what the controller
// calls: animation-event receivers, a root-motion receiver and a state behaviour.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/RootMotionReceiver.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Behaviour.h"
#include "tests/TestSupport.h"

namespace engine {
class Asset;
class GameObject;
class Scene;
}  // namespace engine

namespace test {

/// Every call the test types below received since the fixture began, in order.
std::vector<std::string>& AnimCalls();

/// Receives animation events: one operation per argument kind, each recorded as "Name(arg)".
class EventListener : public engine::Behaviour {
  public:
    void Step();
    void Say(std::string text);
    void Count(int value);
    void Scale(float value);
    void Flag(bool value);
    void Pick(engine::Asset* asset);
};

/// Takes the root motion over: records each call and moves its object by half the motion.
class HalfMover : public engine::Behaviour, public engine::RootMotionReceiver {
  public:
    void OnAnimatorMove() override;
    int calls = 0;
};

/// Records "Object.label.Callback#n", n counting this copy's entries; on leaving the state it clears the
/// bool parameter named by clearOnExit, if any.
class StateLog : public engine::StateBehaviour {
  public:
    std::string label;
    std::string clearOnExit;
    int entries = 0;

    void OnStateEnter(engine::AnimationController& c, const engine::AnimationStateInfo& s) override;
    void OnStateUpdate(engine::AnimationController& c, const engine::AnimationStateInfo& s) override;
    void OnStateMove(engine::AnimationController& c, const engine::AnimationStateInfo& s) override;
    void OnStateExit(engine::AnimationController& c, const engine::AnimationStateInfo& s) override;

  private:
    void Record(engine::AnimationController& c, const char* callback) const;
};

class AnimTest : public ::testing::Test {
  protected:
    AnimTest();

    /// Writes content/assets/anim/<name>.yaml with the text after "type: AnimationControllerAsset".
    void WriteController(const std::string& name, const std::string& body) const;
    engine::AnimationControllerAsset* LoadController(const std::string& name, std::string* error = nullptr);
    /// An active object "Hero" with an animation controller playing anim/<name>.
    engine::AnimationController* Animated(const std::string& name, const std::string& objectName = "Hero");
    /// One frame of `seconds` (at most a third of a second of game time each).
    void Frame(double seconds) { world.Frame(seconds); }
    size_t Warnings(const std::string& text) { return tw.Log().Count(text); }

    TempContent content;
    TestWorld tw;
    engine::World& world;
    engine::Scene* scene;
};

}  // namespace test
