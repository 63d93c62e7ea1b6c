// The data of one dialogue: the speaker, its portrait and close-up camera, the lines (each optionally
// starting an action and a list) and the list run when it ends.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace engine {
class Registry;
class Sprite;
class VirtualCamera;
}  // namespace engine

namespace Lume {
class ActionTrigger;
class HumanoidBehavior;
}  // namespace Lume

struct Dialogue {
    std::string sentences;
    engine::Ref<Lume::ActionTrigger> Actions;
    engine::EventList TriggerEvents;
};

struct Dialogues {
    static void Register(engine::Registry& registry);

    engine::Ref<Lume::HumanoidBehavior> Human;
    engine::Ref<engine::Sprite> CharacterImage;
    bool AtEndDefaultState = true;
    std::vector<Dialogue> dialogue;
    engine::EventList DialogueEndEvent;
    engine::Ref<engine::VirtualCamera> Focus;
    float FiledOfview = 22;  ///< degrees
    engine::CameraBlend BlendModeStart;
    engine::CameraBlend BlendModeEnd;
};
