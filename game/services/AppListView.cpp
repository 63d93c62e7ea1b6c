/*
 * Fills and empties a list of app items in the scene. AddItem loads the item template, places an
 * instance under the content transform and fills the parts it finds there; ClearList takes the
 * items out again. Both go through Content, so they work on the same parent.
 */
#include "game/services/AppListView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "game/services/ItemContainer.h"

namespace game {
namespace {

// Searches the item's parts of one type and returns the first whose own object has the name, so
// other images or texts in the template are left alone.
template <class T>
T* NamedPart(engine::GameObject* item, std::string_view name) {
    for (T* part : item->GetComponentsInChildren<T>(true))
        if (part->gameObject()->Name() == name) return part;
    return nullptr;
}

}  // namespace

engine::Transform* AppListView::Content() const {
    return content ? content.Get() : transform();
}

// Items leave the list at once and end with the frame: a press on an item may be what clears it.
void AppListView::ClearList() {
    // The list is held here, so detaching items in the loop does not disturb the walk.
    const std::vector<engine::Transform*> items = Content()->Children();
    for (engine::Transform* item : items) {
        item->SetParent(nullptr);
        engine::Object::Destroy(item->gameObject());
    }
}

engine::GameObject* AppListView::AddItem(const ItemContainer& item) {
    const engine::Template* original = engine::Resources::Load(itemTemplate);
    if (!original) return nullptr;
    engine::GameObject* view = engine::Resources::Instantiate(original, Content());
    view->transform()->SetLocalScale(engine::Vector3::One());
    // Each part is optional: a template without it still gives an item, with that part left
    // unfilled.
    if (auto* icon = NamedPart<engine::Image>(view, "Icon")) icon->sprite = item.sprite;
    if (auto* title = NamedPart<engine::TextField>(view, "Title")) title->SetText(item.appName);
    if (auto* button = view->GetComponentInChildren<engine::Button>(true))
        button->onClick.AddListener(item.btnAction);
    return view;
}

void AppListView::Register(engine::Registry& r) {
    r.Component<AppListView>("AppListView")
        .Field("itemTemplate", &AppListView::itemTemplate)
        .Field("content", &AppListView::content);
}

}  // namespace game
