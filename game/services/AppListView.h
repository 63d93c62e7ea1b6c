// The cross-promotion list: items made from a template (an item view with an icon image named "Icon", a
// title text named "Title" and a button), placed under the list's content with scale 1. The templates'
// instances are named "<template>(Clone)" ("GP AppItem(Clone)", "Scroll View AppItem(Clone)", ...),
// which other components find them by.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Registry;
class Transform;
}  // namespace engine

struct ItemContainer;

namespace game {

class AppListView : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    std::string itemTemplate;                ///< the item view's template
    engine::Ref<engine::Transform> content;  ///< where items go; this object when unset

    /// Destroys every item of the list.
    void ClearList();
    /// One item from the template: icon, title and click action set. Nullptr when the template is missing.
    engine::GameObject* AddItem(const ItemContainer& item);

  private:
    engine::Transform* Content() const;
};

}  // namespace game
