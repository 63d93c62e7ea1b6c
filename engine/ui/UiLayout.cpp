#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

void LayOut(Transform& t) {
    GameObject& object = *t.gameObject();
    if (!object.ActiveInHierarchy()) return;
    if (auto* rect = object.GetComponent<UIRect>()) rect->Sync();
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->Enabled()) group->Arrange();
    for (Transform* child : t.Children()) LayOut(*child);
}

}  // namespace

void LayOutCanvas(UILayer& canvas) {
    canvas.Place();
    LayOut(*canvas.transform());
}

}  // namespace engine
