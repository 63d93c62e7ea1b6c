/*
 * Carries clicks from one frame to the next by label. Button records what the current frame shows
 * and consumes a waiting click, while Click accepts only labels of the last finished frame.
 * EndFrame runs as a phase of the frame and turns the current list into the last one.
 */
#include "engine/ui/TestButtons.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

TestButtons::TestButtons(World& world) {
    world.Service<UiSystem>();
    world.AddPhase(FrameWork::TestButtonsAge, [this] { EndFrame(); });
}

TestButtons& TestButtons::Get() {
    return World::Current().Service<TestButtons>();
}

// A click that no call of this frame claimed belongs to a button that is no longer shown.
void TestButtons::EndFrame() {
    last_ = std::move(current_);
    current_.clear();
    clicked_.clear();
}

bool TestButtons::Button(const Rect& area, std::string_view label) {
    TestButtons& self = Get();
    self.current_.push_back({area, std::string(label)});
    auto it = self.clicked_.find(label);
    if (it == self.clicked_.end()) return false;
    // One click answers one call: a second button with the same label in this frame gets false.
    self.clicked_.erase(it);
    return true;
}

bool TestButtons::Click(std::string_view label) {
    if (std::none_of(last_.begin(), last_.end(), [&](const Shown& s) { return s.label == label; }))
        return false;
    clicked_.emplace(label);
    return true;
}

const std::string* TestButtons::LabelAt(Vector2 screenPoint) const {
    // Screen points count y upwards, button areas downwards: at a height of 600, a y of 580
    // becomes 20.
    const Vector2 fromTop{screenPoint.x, static_cast<float>(Screen::Height()) - screenPoint.y};
    // Searched backwards, so that of overlapping buttons the one asked for last is found.
    for (auto it = last_.rbegin(); it != last_.rend(); ++it)
        if (it->area.Contains(fromTop)) return &it->label;
    return nullptr;
}

}  // namespace engine
