// The in-house ad objects reach each other by name ("Ban(Clone)", "Big(Clone)", "2") and by child
// position. These lookups return nullptr whenever a link in the chain is missing, so every caller checks
// one pointer instead of trusting the scene to hold what it once did.
#pragma once

#include <initializer_list>
#include <string_view>

namespace engine {
class GameObject;
class UILayer;
}  // namespace engine

namespace game {

/// The first active object of the loaded scenes with this name.
engine::GameObject* Named(std::string_view name);
/// The child at each index in turn below `object` ({0, 0, 0}: the first child's first child's first).
engine::GameObject* ChildAt(engine::GameObject* object, std::initializer_list<int> path);
/// The panel of the full-screen in-house ad "Big(Clone)": its first child's first child's first child.
engine::GameObject* FullScreenAdPanel();
/// Shows or hides child `index` of the object named `name`, where both exist.
void SetChildActive(std::string_view name, int index, bool active);
/// The canvas on the object named `name`.
engine::UILayer* LayerOf(std::string_view name);
/// Keeps a scene's root object across scene loads. A child stays where it is, with a warning: keeping it
/// would keep the whole tree it belongs to.
void KeepAcrossScenes(engine::GameObject* object);
/// Creates an instance of an in-house ad template (named "<template>(Clone)"); nullptr when it does not
/// exist (the loader says why), and always in the family build, which has no in-house ads.
engine::GameObject* CreateInHouseAd(std::string_view templateName);

}  // namespace game
