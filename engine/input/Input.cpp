/*
 * Holds the state of keys, buttons, axes, touches and the mouse for the current world: sources
 * write it through the setters, the game reads it through static getters that look up the world's
 * Input service. Each switch carries a lasting held state and the down and up edges, which Change
 * sets and EndFrame clears. Lookups of names never fed find nothing and read as released or 0,
 * without adding an entry.
 */
#include "engine/input/Input.h"

namespace engine {

// Input is aged at the end of each frame, so whatever a source feeds before or during the next frame's
// input phase is seen by that whole frame.
Input::Input(World& world) {
    world.AddPhase(FrameWork::InputAges, [this] { EndFrame(); });
}

Input& Input::Get() {
    return World::Current().Service<Input>();
}

// Edges come only from a real change, so feeding true twice gives one down. A press and a release
// fed in the same frame leave held false with both edges set, so a quick tap can still be read.
void Input::Change(Switch& s, bool down) {
    if (down == s.held) return;
    s.held = down;
    if (down)
        s.down = true;
    else
        s.up = true;
}

const Input::Switch* Input::Find(const std::map<std::string, Switch, std::less<>>& map,
                                 std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

void Input::EndFrame() {
    auto age = [](Switch& s) {
        // Edges are cleared before the delayed release, so the up that the release sets lasts
        // through the next frame. A PressKey in frame 5 reads as down and held in frame 5, and as
        // up in frame 6.
        s.down = s.up = false;
        if (s.releaseNext) {
            s.releaseNext = false;
            Change(s, false);
        }
    };
    for (auto& [name, s] : keys_) age(s);
    for (auto& [name, s] : buttons_) age(s);
    for (auto& [button, s] : mouseButtons_) age(s);
    // Ended touches are gone the frame after; the rest stand still unless a source moves them.
    std::vector<Touch> kept;
    for (Touch t : touches_) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        kept.push_back(t);
    }
    touches_ = std::move(kept);
}

bool Input::GetKey(std::string_view name) {
    const Switch* s = Find(Get().keys_, name);
    return s && s->held;
}
bool Input::GetKeyDown(std::string_view name) {
    const Switch* s = Find(Get().keys_, name);
    return s && s->down;
}
bool Input::AnyKeyDown() {
    for (const auto& [name, s] : Get().keys_)
        if (s.down) return true;
    return false;
}
bool Input::GetKeyUp(std::string_view name) {
    const Switch* s = Find(Get().keys_, name);
    return s && s->up;
}
float Input::GetAxis(std::string_view name) {
    const auto& axes = Get().axes_;
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}
bool Input::GetButton(std::string_view name) {
    const Switch* s = Find(Get().buttons_, name);
    return s && s->held;
}
bool Input::GetButtonDown(std::string_view name) {
    const Switch* s = Find(Get().buttons_, name);
    return s && s->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const Switch* s = Find(Get().buttons_, name);
    return s && s->up;
}
int Input::TouchCount() {
    return static_cast<int>(Get().touches_.size());
}
// An index out of range gives a default Touch, whose phase is Began, so check it against
// TouchCount first.
Touch Input::GetTouch(int index) {
    const auto& touches = Get().touches_;
    return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)]
                                                                  : Touch{};
}
Vector2 Input::MousePosition() {
    return Get().mouse_;
}
bool Input::GetMouseButton(int button) {
    auto& m = Get().mouseButtons_;
    auto it = m.find(button);
    return it != m.end() && it->second.held;
}
bool Input::GetMouseButtonDown(int button) {
    auto& m = Get().mouseButtons_;
    auto it = m.find(button);
    return it != m.end() && it->second.down;
}
bool Input::GetMouseButtonUp(int button) {
    auto& m = Get().mouseButtons_;
    auto it = m.find(button);
    return it != m.end() && it->second.up;
}

void Input::SetKey(std::string_view name, bool down) {
    Change(keys_[std::string(name)], down);
}
void Input::SetAxis(std::string_view name, float value) {
    // EndFrame does not age axes: a value stays until it is set again.
    axes_[std::string(name)] = value;
}
void Input::SetButton(std::string_view name, bool down) {
    Change(buttons_[std::string(name)], down);
}
void Input::PressButton(std::string_view name) {
    Switch& s = buttons_[std::string(name)];
    // A button already held gets no new down here, but is still released at the end of the frame.
    Change(s, true);
    s.releaseNext = true;
}
void Input::PressKey(std::string_view name) {
    Switch& s = keys_[std::string(name)];
    Change(s, true);
    s.releaseNext = true;
}
void Input::SetMouseButton(int button, bool down) {
    Change(mouseButtons_[button], down);
}

}  // namespace engine
