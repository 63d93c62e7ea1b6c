// What a pointer is over: the topmost graphic that is a raycast target at a screen point. Canvases are
// searched from the top; inside a canvas, later objects in the hierarchy (drawn later) are on top of
// earlier ones and children on top of their parents. A UI group that does not block raycasts lets the
// point through its whole subtree.
#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class UILayer;

/// `canvasesTopFirst` as UiSystem::CanvasesTopFirst gives them; nullptr when nothing is hit.
GameObject* RaycastUi(const std::vector<UILayer*>& canvasesTopFirst, Vector2 point);

}  // namespace engine
