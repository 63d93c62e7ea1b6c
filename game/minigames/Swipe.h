// Turns one finger's gesture into a swipe up, down, left or right, or a tap: measured from where the
// finger touched down to where it lifted, a movement of more than 15 % of the screen's height along
// either axis is a swipe in the larger direction. Each direction can be switched on or off and fires its
// event list when on; four keys fire the same lists for trying on a desktop. It also keeps the world
// point under the pointer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Registry;
}  // namespace engine

class Swipe : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::LayerMask Mask;  ///< what the pointer's ray can hit
    engine::Vector3 fp;      ///< screen pixels where the touch began
    engine::Vector3 lp;      ///< screen pixels where the touch is or lifted
    float dragDistance = 0;  ///< pixels along one axis a swipe needs to exceed
    engine::Ref<engine::Camera> camera;
    engine::Vector3 TouchPosition;        ///< unit direction from this object to the point under the pointer
    engine::Vector3 DirectionFromCamera;  ///< the world point under the pointer
    bool Up_Swipe = false;
    bool Down_Swipe = false;
    bool Left_Swipe = false;
    bool Right_Swipe = false;
    engine::EventList UpSwipe_Event;
    engine::EventList Down_Swipe_Event;
    engine::EventList Left_Swipe_Event;
    engine::EventList Right_Swipe_Event;

    void Start() override;
    void Update() override;

  private:
    void TestKeys();
    void PointerRay();
    void Gesture();
    void Ended();
};
