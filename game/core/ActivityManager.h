// Switches on the activity of the current level (the "Activity" preference) once the environment has
// loaded, and is the event lists' way to complete, fail or skip it, to advance the level and to unlock
// the next one.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/ActivityData.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Registry;
}

namespace Lume {

class Activity;

class ActivityManager : public engine::Behaviour, public SceneSingletonNoSearch<ActivityManager> {
  public:
    static void Register(engine::Registry& registry);

    std::vector<ActivityData> Activity;
    engine::Ref<Lume::Activity> currentActivity;

    void Awake() override { RegisterInstance(this); }

    void Init() { NextActivity(); }
    void NextActivity();
    /// Completes the current activity at once.
    void CurrentActivityComplete();
    void CurrentActivityFailed();
    void SkipActivity();
    /// "Activity" + 1.
    void Next();
    /// Raises "UnlockLevel" when the level just finished is the newest unlocked one.
    void NexActivityUnlock();
    void timescale(float t);

  private:
    /// The current activity, or nullptr after an error naming the operation.
    Lume::Activity* Current(const char* operation) const;
};

}  // namespace Lume
