#include "engine/render/WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/TestButtons.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

enum Direction { kUp, kDown, kLeft, kRight };

// Which direction a key steers, for W A S D (slots 0-3) and the arrows (slots 4-7); -1 for none.
int SteeringSlot(SDL_Keycode key) {
    switch (key) {
        case SDLK_w:
            return kUp;
        case SDLK_s:
            return kDown;
        case SDLK_a:
            return kLeft;
        case SDLK_d:
            return kRight;
        case SDLK_UP:
            return 4 + kUp;
        case SDLK_DOWN:
            return 4 + kDown;
        case SDLK_LEFT:
            return 4 + kLeft;
        case SDLK_RIGHT:
            return 4 + kRight;
        default:
            return -1;
    }
}

// The virtual button a key stands for in menus and the HUD, or nullptr.
const char* MenuButton(SDL_Keycode key, bool alt) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Cancel";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return alt ? nullptr : "Submit";  // Alt+Enter switches full screen instead
        case SDLK_SPACE:
            return "Submit";
        case SDLK_UP:
            return "UiUp";
        case SDLK_DOWN:
            return "UiDown";
        case SDLK_LEFT:
            return "UiLeft";
        case SDLK_RIGHT:
            return "UiRight";
        case SDLK_e:
            return "Action";
        default:
            return nullptr;
    }
}

// The virtual buttons a gamepad button stands for (A both jumps and presses).
std::vector<const char*> PadButtons(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return {"Jump", "Submit"};
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            return {"Cancel"};
        case SDL_CONTROLLER_BUTTON_X:
            return {"Action"};
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return {"UiUp"};
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return {"UiDown"};
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return {"UiLeft"};
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return {"UiRight"};
        default:
            return {};
    }
}

// A stick's travel with the dead zone cut out: 0 inside it, then rising to 1 at the rim.
float Travel(float value) {
    const float beyond = std::abs(value) - WindowInput::kDeadZone;
    return beyond <= 0 ? 0 : std::copysign(std::min(1.0f, beyond / (1 - WindowInput::kDeadZone)), value);
}

bool OverUi(Vector2 point) {
    World* world = World::CurrentOrNull();
    if (!world) return false;
    const UiSystem* ui = world->FindService<UiSystem>();
    const TestButtons* buttons = world->FindService<TestButtons>();
    return (ui && ui->Raycast(point)) || (buttons && buttons->LabelAt(point));
}

}  // namespace

WindowInput::WindowInput() = default;
WindowInput::~WindowInput() = default;

// A new touch gets the lowest finger number no other touch holds.
Touch& WindowInput::BeginTouch(long long id, Vector2 at) {
    endNextFrame_.erase(id);
    Touch& touch = touches_[id] = Touch{0, at, {}, TouchPhase::Began};
    for (int used = 0;; ++used) {
        bool taken = false;
        for (const auto& [other, t] : touches_) taken |= other != id && t.fingerId == used;
        if (!taken) {
            touch.fingerId = used;
            return touch;
        }
    }
}

// A touch that began this frame stays began however it moves, so that no reader misses its start.
void WindowInput::MoveTouch(Touch& touch, Vector2 at) {
    touch.deltaPosition += at - touch.position;
    touch.position = at;
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

// A touch lifted in the frame it began is seen beginning this frame and ending the next, so that
// readers that measure from its start (swipes, taps) never see an end without its start.
void WindowInput::EndTouch(long long id, Touch& touch) {
    if (touch.phase == TouchPhase::Began) endNextFrame_.insert(id);
    else touch.phase = TouchPhase::Ended;
}

void WindowInput::HandleKey(const SDL_Event& event, Input& input) {
    if (event.key.repeat) return;
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Keycode key = event.key.keysym.sym;
    input.SetKey(SDL_GetKeyName(key), down);
    if (const int slot = SteeringSlot(key); slot >= 0) {
        held_[slot] = down;
        input.SetButton("Vertical", held_[kUp] || held_[kDown] || held_[4 + kUp] || held_[4 + kDown]);
    }
    if (key == SDLK_SPACE) input.SetButton("Jump", down);
    if (const char* button = MenuButton(key, (event.key.keysym.mod & KMOD_ALT) != 0))
        input.SetButton(button, down);
}

// Gamepads are opened as they are plugged in (SDL announces those present at start the same way) and
// closed as they are pulled out; what they held is let go.
void WindowInput::HandlePad(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) return;
            const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (pads_.count(id)) {
                SDL_GameControllerClose(controller);
                return;
            }
            pads_.emplace(id, Pad{{controller, &SDL_GameControllerClose}});
            const char* name = SDL_GameControllerName(controller);
            Log::Infof("Gamepad connected: {}", name ? name : "unnamed");
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (pads_.erase(event.cdevice.which) == 0) return;
            for (const char* button : {"Jump", "Submit", "Cancel", "Action"})
                if (input.GetButton(button)) input.SetButton(button, false);
            Log::Info("Gamepad disconnected");
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto pad = pads_.find(event.caxis.which);
            if (pad == pads_.end()) return;
            const float value = std::max(-1.0f, event.caxis.value / 32767.0f);
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    pad->second.axes[0] = value;
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    pad->second.axes[1] = -value;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    pad->second.axes[2] = value;
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    pad->second.axes[3] = -value;
                    break;
                default:
                    break;
            }
            return;
        }
        default: {  // a button
            if (!pads_.count(event.cbutton.which)) return;
            for (const char* button : PadButtons(event.cbutton.button))
                input.SetButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
    }
}

void WindowInput::Handle(const SDL_Event& event, Input& input, int width, int height) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event, input);
            return;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandlePad(event, input);
            return;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 at{static_cast<float>(event.motion.x), static_cast<float>(height - 1 - event.motion.y)};
            input.SetMouse(at);
            if (auto touch = touches_.find(kMouseTouch); touch != touches_.end()) MoveTouch(touch->second, at);
            if (dragging_)
                dragDelta_ += {static_cast<float>(event.motion.xrel), static_cast<float>(-event.motion.yrel)};
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            const Vector2 at{static_cast<float>(event.button.x),
                             static_cast<float>(height - 1 - event.button.y)};
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            input.SetMouse(at);
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                                         : 2;
            input.SetMouseButton(button, down);
            if (button != 0) return;
            dragging_ = down && !OverUi(at);
            if (down) {
                BeginTouch(kMouseTouch, at).fromMouse = true;
            } else if (auto touch = touches_.find(kMouseTouch); touch != touches_.end()) {
                MoveTouch(touch->second, at);
                EndTouch(kMouseTouch, touch->second);
            }
            return;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            wheel_ += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                      : event.wheel.preciseY;
            return;
        case SDL_WINDOWEVENT: {
            // A window that loses the keyboard hears no more key-ups or button-ups: nothing stays held.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            for (bool& held : held_) held = false;
            for (const char* button : {"Jump", "Vertical"})
                if (input.GetButton(button)) input.SetButton(button, false);
            dragging_ = false;
            if (auto touch = touches_.find(kMouseTouch); touch != touches_.end())
                touch->second.phase = TouchPhase::Canceled;
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto id = static_cast<long long>(event.tfinger.fingerId);
            const Vector2 at{event.tfinger.x * width, (1 - event.tfinger.y) * height};
            if (event.type == SDL_FINGERDOWN) {
                BeginTouch(id, at);
                return;
            }
            Touch& touch = touches_[id];
            MoveTouch(touch, at);
            if (event.type == SDL_FINGERUP) EndTouch(id, touch);
            return;
        }
        default:
            return;
    }
}

// Keys only write the axes while they steer or just after they stop, so that the on-screen stick and
// input scripts keep their values otherwise.
void WindowInput::Apply(Input& input) {
    const auto axis = [&](int plus, int minus) {
        return static_cast<float>((held_[plus] || held_[4 + plus]) - (held_[minus] || held_[4 + minus]));
    };
    const float horizontal = axis(kRight, kLeft);
    const float vertical = axis(kUp, kDown);
    if (horizontal != 0 || lastHorizontal_ != 0) input.SetAxis("Horizontal", horizontal);
    if (vertical != 0 || lastVertical_ != 0) input.SetAxis("Vertical", vertical);
    lastHorizontal_ = horizontal;
    lastVertical_ = vertical;

    // The axes rest at 0 the frame after a drag ends, even when its last motion came with the release.
    if (dragging_ || dragAxesSet_) {
        input.SetAxis("Mouse X", dragDelta_.x * kDragAxisPerPixel);
        input.SetAxis("Mouse Y", dragDelta_.y * kDragAxisPerPixel);
        dragAxesSet_ = dragging_ || dragDelta_ != Vector2::Zero();
    }
    dragDelta_ = {};
    // The wheel's axis holds this frame's turn only, like a drag's.
    if (wheel_ != 0 || wheelAxisSet_) input.SetAxis("Mouse ScrollWheel", wheel_ * kScrollAxisPerNotch);
    wheelAxisSet_ = wheel_ != 0;
    wheel_ = 0;
    ApplySticks(input);

    std::vector<Touch> touches;
    for (const auto& [id, touch] : touches_) touches.push_back(touch);
    input.SetTouches(std::move(touches));
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            endNextFrame_.erase(it->first);
            it = touches_.erase(it);
            continue;
        }
        it->second.phase = endNextFrame_.erase(it->first) > 0 ? TouchPhase::Ended : TouchPhase::Stationary;
        it->second.deltaPosition = {};
        ++it;
    }
}

// Like the keys, a stick writes its axes while it is pushed and once more as it comes back to the centre,
// so that the keys, the on-screen stick and a mouse drag keep their values otherwise. With several
// gamepads the one pushed furthest counts.
void WindowInput::ApplySticks(Input& input) {
    float axes[4] = {};
    for (auto& [id, pad] : pads_) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(Travel(pad.axes[i])) > std::abs(axes[i])) axes[i] = Travel(pad.axes[i]);
        // Pushed far, the left stick steps a menu's focus once per push.
        const char* names[2][2] = {{"UiLeft", "UiRight"}, {"UiDown", "UiUp"}};
        for (int a = 0; a < 2; ++a) {
            const float v = pad.axes[a];
            int direction = v > kNavigateTravel ? 1 : v < -kNavigateTravel ? -1 : pad.navigating[a];
            if (std::abs(v) < kNavigateTravel / 2) direction = 0;
            if (direction != 0 && direction != pad.navigating[a]) input.PressButton(names[a][direction > 0]);
            pad.navigating[a] = direction;
        }
    }
    const bool walking = axes[0] != 0 || axes[1] != 0;
    if (walking || stickWalked_) {
        input.SetAxis("Horizontal", axes[0]);
        input.SetAxis("Vertical", axes[1]);
    }
    stickWalked_ = walking;
    const bool turning = axes[2] != 0 || axes[3] != 0;
    if (turning || stickTurned_) {
        input.SetAxis("Mouse X", axes[2] * kStickTurnPerFrame);
        input.SetAxis("Mouse Y", axes[3] * kStickTurnPerFrame);
    }
    stickTurned_ = turning;
}

}  // namespace engine
