#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Each object's rectangle depends only on its parent's, which is final by the time the object is
// visited (layout groups place their children before the children are visited), so it is handed down
// instead of being worked out again up the tree for every object.
void LayOut(Transform& t, const Rect& parent) {
    GameObject& object = *t.gameObject();
    if (!object.ActiveInHierarchy()) return;
    if (auto* rect = object.GetComponent<UIRect>()) rect->Sync(parent);
    const Rect area = UIRect::LocalRectOf(t, parent);
    if (object.GetComponent<LayoutGroup>())
        for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
            if (group->Enabled()) group->Arrange(area);
    for (Transform* child : t.Children()) LayOut(*child, area);
}

}  // namespace

void LayOutCanvas(UILayer& canvas) {
    canvas.Place();
    Transform& root = *canvas.transform();
    LayOut(root, root.Parent() ? UIRect::LocalRectOf(*root.Parent()) : Rect{});
}

}  // namespace engine
