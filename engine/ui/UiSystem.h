// The UI of a world: its canvases, the layout pass, and the pointer pass that turns this frame's touches
// and mouse into UI events. Both passes run in frame phase 1 after the input sources (pointers meet
// rectangles laid out for this frame); the layout runs again after the late updates, so that what is
// drawn and dumped shows the frame's changes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerDispatcher.h"

namespace engine {

class GameObject;
class UILayer;

class UiSystem : public WorldService {
  public:
    explicit UiSystem(World& world);
    static UiSystem& Get();

    void AddCanvas(UILayer* canvas);
    void RemoveCanvas(UILayer* canvas);
    /// Enabled canvases, the topmost first: higher sorting order first, among equals the later enabled.
    std::vector<UILayer*> CanvasesTopFirst() const;

    /// The topmost raycast target under a screen point, or nullptr: whether a pointer is over the UI.
    GameObject* Raycast(Vector2 screenPoint) const;
    /// Lays out every canvas now; code that reads positions right after changing the UI calls it.
    void LayOut();
    /// Every text field's font size is drawn multiplied by this (large text); 1 at start.
    static float TextScale();
    static void SetTextScale(float scale);

  private:
    void HandlePointers();
    void Route(int pointerId, Vector2 position, TouchPhase phase);

    std::vector<UILayer*> canvases_;
    PointerDispatcher dispatcher_;
    std::map<int, std::string> heldByTestButton_;
    float textScale_ = 1;
};

}  // namespace engine
