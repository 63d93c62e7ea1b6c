// Sits on a cut-scene object: while the object is active the game is in cut-scene mode (its cameras
// shown, the characters handed to the cut-scene, the player hidden unless it takes part, the skip button
// offered when allowed), with the start and end lists around it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
}  // namespace engine

class TimelineHandler;

class TimelineEvents : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    bool SkipAble = false;
    engine::Ref<engine::GameObject> Cameras;
    std::vector<engine::Ref<TimelineHandler>> OtherCharacters;
    engine::EventList OnTimelineStart;
    engine::EventList OnTimelineEnd;
    bool ActivePlayer = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetOthers(bool timeline);
    static void ShowPlayer(bool shown);
};
