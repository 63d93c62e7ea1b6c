/*
 * Finds the object under a pointer by walking each canvas's tree in reverse drawing order and
 * stopping at the first hit. Group effects are passed down the recursion, so a child is judged by
 * the groups above it.
 */
#include "engine/ui/UiRaycast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

bool IsTarget(const GameObject& object) {
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled() && graphic->raycastTarget) return true;
    return false;
}

// An enabled nested canvas is left out of the enclosing walk, since it is searched by its own
// place in the list; a disabled one counts as part of the canvas around it.
bool StartsOtherCanvas(const GameObject& object, const UILayer& canvas) {
    const auto* layer = object.GetComponent<UILayer>();
    return layer && layer != &canvas && layer->Enabled();
}

// Children from the last, each before its parent: the first hit is the topmost.
GameObject* TopmostIn(Transform& t, const UILayer& canvas, const UIGroupEffect& above, Vector2 point) {
    GameObject& object = *t.gameObject();
    if (!object.ActiveInHierarchy() || StartsOtherCanvas(object, canvas)) return nullptr;
    const UIGroupEffect effect = UIGroup::Below(object, above);
    const auto& children = t.Children();
    // Children are tried even when the point is outside this object, so one that sticks out of its
    // parent can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (GameObject* hit = TopmostIn(**it, canvas, effect, point)) return hit;
    if (effect.blocksRaycasts && IsTarget(object) && UIRect::ContainsScreenPoint(t, point)) return &object;
    return nullptr;
}

}  // namespace

GameObject* RaycastUi(const std::vector<UILayer*>& canvasesTopFirst, Vector2 point) {
    for (UILayer* canvas : canvasesTopFirst) {
        Transform& root = *canvas->transform();
        const Transform* parent = root.Parent();
        // A nested canvas starts its own walk, so it picks up the groups above it here.
        const UIGroupEffect above = parent ? UIGroup::EffectOn(*parent->gameObject()) : UIGroupEffect{};
        if (GameObject* hit = TopmostIn(root, *canvas, above, point)) return hit;
    }
    return nullptr;
}

}  // namespace engine
