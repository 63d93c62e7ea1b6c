// A focus shot: shows the player something in the level (where to go, someone arriving) through a
// virtual camera raised above the gameplay cameras, blends there and back, takes the controls away
// meanwhile and runs event lists at the start and the end. It ends by itself after FocusTimer seconds,
// or stays until FocusEnd().
#pragma once

#include "engine/camera/CameraBlend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Registry;
class VirtualCamera;
}  // namespace engine

namespace Lume {

class CameraFocus : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    float FocusTimer = 5;  ///< seconds the shot holds after the start events
    int Priority = 11;
    engine::CameraBlend BlendModeStart;  ///< ease in-out over 2 s
    engine::CameraBlend BlendModeEnd;
    bool OffControls = true;
    bool OnControls = true;
    float StartDelay = 0;       ///< seconds
    float StartEventDelay = 0;  ///< seconds between the camera switch and the start events
    float EndEventDelay = 0;    ///< seconds between the camera switch back and the end events
    bool EndManually = false;
    engine::Ref<engine::VirtualCamera> VirtualCameraFocus;
    bool FollowPlayer = false;
    bool LookAtPlayer = false;
    bool DisableAtEnd = true;  ///< FocusEnd() deactivates this object at the very end
    engine::EventList On_VirtualCameraFocus_Start;
    engine::EventList On_VirtualCameraFocus_End;

    void Start() override;

    /// Starts the shot; called again while one runs, it starts that one over.
    void Focus();
    /// Ends the shot now, also one still waiting for its start.
    void FocusEnd();

  private:
    engine::Routine FocusRoutine();
    engine::Routine EndRoutine();
    /// Waits EndEventDelay, runs the end events and gives the controls back.
    engine::Routine EndShot();
    void CameraOff();

    engine::RoutineId shot_ = 0;
};

}  // namespace Lume
