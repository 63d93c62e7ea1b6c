// Immediate-mode buttons for test and debug panels: code asks for a labelled button at a screen
// rectangle every frame it wants it shown, and learns from the call whether it was clicked. The buttons
// of each frame are kept, so that the renderer can draw them and tests and input scripts can click them
// by label; a pointer released over one clicks it too, and the UI canvases never see that pointer.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Rect.h"

namespace engine {

class TestButtons : public WorldService {
  public:
    explicit TestButtons(World& world);
    static TestButtons& Get();

    /// Shows a button this frame. `area` is in screen pixels from the top left corner, y downwards.
    /// True on the first call for this label after it was clicked.
    static bool Button(const Rect& area, std::string_view label);

    struct Shown {
        Rect area;
        std::string label;
    };
    /// The buttons shown during the last finished frame, in the order they were asked for.
    const std::vector<Shown>& LastFrame() const { return last_; }
    /// The buttons shown so far in this frame (what the renderer draws).
    const std::vector<Shown>& ThisFrame() const { return current_; }
    /// Clicks a button of the last finished frame by label, for the next frame; false when none of them
    /// had that label.
    bool Click(std::string_view label);
    /// The label of the last frame's button under a screen point (origin bottom left), or nullptr.
    const std::string* LabelAt(Vector2 screenPoint) const;

  private:
    void EndFrame();

    std::vector<Shown> current_;
    std::vector<Shown> last_;
    std::set<std::string, std::less<>> clicked_;
};

}  // namespace engine
