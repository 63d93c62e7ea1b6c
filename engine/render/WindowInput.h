// Turns the window's events into the engine's input: keys by their names ("W", "Space", "Escape",
// "Left"); W A S D and the arrow keys into the touch-rig axes "Horizontal" and "Vertical" and the space
// bar into the button "Jump"; the mouse and fingers into the mouse state and touches (pointer events for
// the UI, the HUD's on-screen stick and buttons); and a mouse drag that began off the UI into the camera
// axes "Mouse X" and "Mouse Y". Screen points have their origin at the bottom left.
#pragma once

#include <map>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

class WindowInput {
  public:
    /// The camera axes' value per pixel dragged in a frame.
    static constexpr float kDragAxisPerPixel = 0.2f;

    /// Takes one event; `height` is the window's height in pixels (to turn rows upside up).
    void Handle(const SDL_Event& event, Input& input, int width, int height);
    /// Once per frame after the events: the axes from the keys held and the drag of this frame.
    void Apply(Input& input);

  private:
    bool held_[8] = {};  ///< up, down, left, right by W S A D and by the arrows
    float lastHorizontal_ = 0;
    float lastVertical_ = 0;
    bool dragging_ = false;
    Vector2 dragDelta_;
    bool dragAxesSet_ = false;
    std::map<long long, Touch> touches_;
};

}  // namespace engine
