/*
 * Opens the world's display without a visible window and feeds it made-up input, so that tests can
 * drive it and read back its pixels. Keys, mouse and fingers are pushed into SDL's event queue as
 * ready events, whereas the pad sets the state of a virtual joystick. Neither has an effect until
 * the test runs a frame. Positions come in with the origin at the bottom left and are turned to
 * SDL's top left on the way. The hidden window that keeps the driver loaded is made before the
 * display first opens.
 */
#include "tests/engine/render/OffscreenDisplay.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/Screen.h"

namespace test {

Rgb Frame::At(int x, int y) const {
    // Four bytes a pixel, row after row: at width 320, pixel (2, 1) starts at byte (320 + 2) * 4 =
    // 1288. There is no range check, so callers must stay inside the frame.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

int Frame::CountDark(int x, int y, int w, int h) const {
    int count = 0;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) {
            const Rgb p = At(col, row);
            // Compares the sum of the channels with 384, so (128, 128, 128) is not counted and
            // (127, 128, 128) is. The comparison adds 0 or 1.
            count += p.r + p.g + p.b < 3 * 128;
        }
    return count;
}

namespace {

int WindowX(engine::Vector2 at) {
    return static_cast<int>(at.x);
}
int WindowY(engine::Vector2 at) {
    // Height 180 turns y 0 into the bottom row 179, and y 179 into row 0.
    return OffscreenDisplay::kHeight - 1 - static_cast<int>(at.y);
}

}  // namespace

void PushKey(int key, bool down) {
    // Zeroing the event leaves the modifiers empty, so a key pushed here comes without Alt, Ctrl
    // or Shift. A test that needs one builds its own event.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushMouseButton(engine::Vector2 at, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = WindowX(at);
    e.button.y = WindowY(at);
    SDL_PushEvent(&e);
}

void PushMouseMove(engine::Vector2 from, engine::Vector2 to) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = WindowX(to);
    e.motion.y = WindowY(to);
    // The relative motion is the difference of the two whole-pixel positions. Moving up gives a
    // negative yrel: from y 10 to y 20 is row 169 to row 159, or -10.
    e.motion.xrel = WindowX(to) - WindowX(from);
    e.motion.yrel = WindowY(to) - WindowY(from);
    SDL_PushEvent(&e);
}

// The window reads fingers as fractions of its size from the top left.
void PushFinger(unsigned type, long long finger, engine::Vector2 at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x / OffscreenDisplay::kWidth;
    // A fraction needs no "- 1" as a pixel row does: y 45 of 180 becomes 0.75 of the way down.
    e.tfinger.y = 1 - at.y / OffscreenDisplay::kHeight;
    SDL_PushEvent(&e);
}

namespace {

// One window and context live for the whole test run, so OpenGL's driver stays loaded until the leak
// check at exit, which can then name (and be told to pass over) what the driver keeps for its lifetime.
void KeepDriverLoaded() {
    // The static runs this once, on the first call. SDL counts starts of a subsystem, and this one
    // is never matched by a quit, so video stays up when a display closes its own. A failure is
    // not reported here.
    static const bool kept = [] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_Window* window = SDL_CreateWindow("keep", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        return window && SDL_GL_CreateContext(window);
    }();
    (void)kept;
}

}  // namespace

OffscreenDisplay::OffscreenDisplay(engine::World& world, bool takeInput)
    : display_(world.Service<engine::Display>()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    KeepDriverLoaded();
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::WindowOptions options;
    options.offscreen = true;
    options.width = kWidth;
    options.height = kHeight;
    // A failed open does not throw: it is kept in ok_ and error_, so tests assert Ok() before they
    // draw.
    ok_ = display_.Open(options, takeInput, error_);
    display_.KeepFrames(true);
}

Frame OffscreenDisplay::Last() const {
    return {display_.Width(), display_.Height(), display_.LastFrame()};
}

VirtualPad::VirtualPad() {
    // The offscreen window never has the focus, without which SDL keeps gamepad input from it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit for each axis: six axes give 0x3F. Axes and buttons are numbered as in SDL's
    // controller enums, which lets Axis() and Button() pass those values straight on.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Test pad";
    // A negative index means the pad could not be attached; joystick_ then stays null and Ok() is
    // false.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
}

void VirtualPad::Axis(int axis, float value) {
    // Scales to SDL's 16-bit range: -1 gives -32767 and 0.1 gives 3276. Values outside -1 to 1
    // would not fit.
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value * 32767));
}

void VirtualPad::Button(int button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

void VirtualPad::Unplug() {
    // Makes a second call harmless, as when the destructor runs after a test has unplugged the pad
    // itself.
    if (!joystick_) return;
    // The id is read while the joystick is still open. Detaching takes a device index, which can
    // shift as devices come and go, so the loop below finds the current index by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

}  // namespace test
