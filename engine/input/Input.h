// Player input as the game reads it: keys by name, the touch rig's virtual axes and buttons, touches and
// the mouse. Sources (the window, input scripts, tests) feed it before or during frame phase 1; "down"
// and "up" states last for the frame that first sees them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< screen pixels, origin bottom left
    Vector2 deltaPosition;  ///< since the last frame
    TouchPhase phase = TouchPhase::Began;
    /// The window's mouse standing in for a finger while its left button is held. Readers that also
    /// read the mouse itself (the UI's pointers, taps on objects) skip it, so that it counts once.
    bool fromMouse = false;
};

class Input : public WorldService {
  public:
    explicit Input(World& world);
    static Input& Get();

    // Reading.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    /// Some key went down this frame.
    static bool AnyKeyDown();
    /// A virtual axis ("Horizontal", "Vertical", "Mouse X", "Mouse Y"), 0 when never set.
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static int TouchCount();
    static Touch GetTouch(int index);
    static Vector2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // Feeding, by input sources.
    void SetKey(std::string_view name, bool down);
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool down);
    /// Pressed this frame and released the next.
    void PressButton(std::string_view name);
    void PressKey(std::string_view name);
    void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
    void SetMouse(Vector2 position) { mouse_ = position; }
    void SetMouseButton(int button, bool down);

    /// Runs at the end of every frame: this frame's downs and ups are over, pressed-for-one-frame
    /// switches are released, ended touches are gone.
    void EndFrame();

  private:
    struct Switch {
        bool held = false;
        bool down = false;
        bool up = false;
        bool releaseNext = false;
    };
    static void Change(Switch& s, bool down);
    static const Switch* Find(const std::map<std::string, Switch, std::less<>>& map, std::string_view name);

    std::map<std::string, Switch, std::less<>> keys_;
    std::map<std::string, Switch, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    std::map<int, Switch> mouseButtons_;
    std::vector<Touch> touches_;
    Vector2 mouse_;
};

}  // namespace engine
