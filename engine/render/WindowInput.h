// Turns the window's events into the engine's input: keys by their names ("W", "Space", "Escape",
// "Left"); W A S D and the arrow keys into the touch-rig axes "Horizontal" and "Vertical" (W, S and the
// up and down arrows also hold the button "Vertical", the throttle of the shopping cart) and the space
// bar into the button "Jump"; the mouse and fingers into the mouse state and touches (pointer events for
// the UI, the HUD's on-screen stick and buttons), the mouse's left button also as one touch while it is held,
// so that finger games (swipes) play with a mouse; a mouse drag that began off the UI into the camera
// axes "Mouse X" and "Mouse Y"; and the mouse wheel into the axis "Mouse ScrollWheel" for the frame it
// turns. Screen points have their origin at the bottom left.
//
// Menus and the HUD read virtual buttons: "Submit" (Enter, Space, a gamepad's A), "Cancel" (Escape, a
// phone's back key, B, Start), "Action" (E, X), and "UiUp", "UiDown", "UiLeft", "UiRight" (the arrows,
// the d-pad, the left stick pushed far). Gamepads come through SDL's game controller interface and may
// come and go while the game runs: the left stick walks, the right stick turns the camera, A jumps.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <set>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class WindowInput {
  public:
    /// The camera axes' value per pixel dragged in a frame.
    static constexpr float kDragAxisPerPixel = 0.2f;
    /// The camera axes' value per frame with the right stick pushed all the way.
    static constexpr float kStickTurnPerFrame = 1.5f;
    /// The wheel axis' value per notch turned in a frame (positive away from the user).
    static constexpr float kScrollAxisPerNotch = 0.1f;
    /// Stick travel (of 1) below which a stick counts as centred.
    static constexpr float kDeadZone = 0.2f;
    /// Stick travel beyond which the left stick moves a menu's focus.
    static constexpr float kNavigateTravel = 0.6f;

    WindowInput();
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    /// Takes one event; `height` is the window's height in pixels (to turn rows upside up).
    void Handle(const SDL_Event& event, Input& input, int width, int height);
    /// Once per frame after the events: the axes from the keys held, the sticks and the drag of this frame.
    void Apply(Input& input);
    /// Gamepads open now.
    int GamepadCount() const { return static_cast<int>(pads_.size()); }

  private:
    struct Pad {
        std::unique_ptr<_SDL_GameController, void (*)(_SDL_GameController*)> controller;
        float axes[4] = {};      ///< left x, left y (up positive), right x, right y (up positive)
        int navigating[2] = {};  ///< the left stick's last push past kNavigateTravel, per axis: -1, 0, 1
    };
    void HandleKey(const SDL_Event& event, Input& input);
    void HandlePad(const SDL_Event& event, Input& input);
    void ApplySticks(Input& input);
    Touch& BeginTouch(long long id, Vector2 at);
    static void MoveTouch(Touch& touch, Vector2 at);
    void EndTouch(long long id, Touch& touch);

    /// The key of the mouse's touch among the fingers' SDL ids, one no finger is given.
    static constexpr long long kMouseTouch = std::numeric_limits<long long>::min();

    bool held_[8] = {};  ///< up, down, left, right by W S A D and by the arrows
    float lastHorizontal_ = 0;
    float lastVertical_ = 0;
    bool dragging_ = false;
    Vector2 dragDelta_;
    bool dragAxesSet_ = false;
    float wheel_ = 0;  ///< notches turned since the last Apply
    bool wheelAxisSet_ = false;
    bool stickWalked_ = false;
    bool stickTurned_ = false;
    std::map<long long, Touch> touches_;
    std::set<long long> endNextFrame_;  ///< touches lifted in the frame they began
    std::map<int, Pad> pads_;  ///< by joystick instance id
};

}  // namespace engine
