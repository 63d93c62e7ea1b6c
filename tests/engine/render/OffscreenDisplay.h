// Test scaffolding for the window: a small display on SDL's offscreen video driver (no X server), with
// every frame kept for reading pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Display.h"

struct _SDL_Joystick;

namespace test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

/// A frame's pixels, rows from the top.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    /// The pixel `x` from the left, `y` from the top.
    Rgb At(int x, int y) const;
    /// Pixels darker than mid grey in the rectangle (from the top left).
    int CountDark(int x, int y, int w, int h) const;
};

/// Synthetic window events for a display that takes input. Points are screen pixels with the origin at
/// the bottom left, as the engine reads them (the window counts rows from the top); keys are SDL key codes.
void PushKey(int key, bool down);
void PushMouseButton(engine::Vector2 at, bool down);
/// The mouse moved from `from` to `to`.
void PushMouseMove(engine::Vector2 from, engine::Vector2 to);
/// A finger's event (SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP) at a point.
void PushFinger(unsigned type, long long finger, engine::Vector2 at);

/// A game controller plugged in through SDL's virtual joysticks (the window sees it come and go as a
/// real one), with its sticks and buttons set by the test.
class VirtualPad {
  public:
    VirtualPad();
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;
    bool Ok() const { return joystick_ != nullptr; }
    /// An SDL_GameControllerAxis, from -1 to 1 (up is -1, as SDL counts it).
    void Axis(int axis, float value);
    /// An SDL_GameControllerButton.
    void Button(int button, bool down);
    void Unplug();

  private:
    _SDL_Joystick* joystick_ = nullptr;
};

class OffscreenDisplay {
  public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    /// Sets the screen to kWidth x kHeight and opens the display; `takeInput` makes its events the input.
    explicit OffscreenDisplay(engine::World& world, bool takeInput = false);

    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }
    engine::Display* operator->() { return &display_; }
    Frame Last() const;

  private:
    engine::Display& display_;
    std::string error_;
    bool ok_ = false;
};

}  // namespace test
