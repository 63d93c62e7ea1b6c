#include "engine/render/WindowInput.h"

#include <SDL.h>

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

bool OverUi(Vector2 point) {
    World* world = World::CurrentOrNull();
    if (!world) return false;
    const UiSystem* ui = world->FindService<UiSystem>();
    const TestButtons* buttons = world->FindService<TestButtons>();
    return (ui && ui->Raycast(point)) || (buttons && buttons->LabelAt(point));
}

}  // namespace

void WindowInput::Handle(const SDL_Event& event, Input& input, int width, int height) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (event.key.repeat) return;
            const bool down = event.type == SDL_KEYDOWN;
            input.SetKey(SDL_GetKeyName(event.key.keysym.sym), down);
            if (const int slot = SteeringSlot(event.key.keysym.sym); slot >= 0) held_[slot] = down;
            if (event.key.keysym.sym == SDLK_SPACE) input.SetButton("Jump", down);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.SetMouse(
                {static_cast<float>(event.motion.x), static_cast<float>(height - 1 - event.motion.y)});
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
            if (button == 0) dragging_ = down && !OverUi(at);
            return;
        }
        case SDL_WINDOWEVENT: {
            // A window that loses the keyboard hears no more key-ups or button-ups: nothing stays held.
            if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
            for (bool& held : held_) held = false;
            if (input.GetButton("Jump")) input.SetButton("Jump", false);
            dragging_ = false;
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto id = static_cast<long long>(event.tfinger.fingerId);
            const Vector2 at{event.tfinger.x * width, (1 - event.tfinger.y) * height};
            Touch& touch = touches_[id];
            if (event.type == SDL_FINGERDOWN) {
                touch = Touch{0, at, {}, TouchPhase::Began};
                for (int used = 0;; ++used) {  // the lowest finger number not held by another finger
                    bool taken = false;
                    for (const auto& [other, t] : touches_) taken |= other != id && t.fingerId == used;
                    if (!taken) {
                        touch.fingerId = used;
                        break;
                    }
                }
                return;
            }
            touch.deltaPosition += at - touch.position;
            touch.position = at;
            if (event.type == SDL_FINGERUP)
                touch.phase = TouchPhase::Ended;
            else if (touch.phase != TouchPhase::Began)
                touch.phase = TouchPhase::Moved;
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

    std::vector<Touch> touches;
    for (const auto& [id, touch] : touches_) touches.push_back(touch);
    input.SetTouches(std::move(touches));
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->second.phase == TouchPhase::Ended) {
            it = touches_.erase(it);
            continue;
        }
        it->second.phase = TouchPhase::Stationary;
        it->second.deltaPosition = {};
        ++it;
    }
}

}  // namespace engine
