/*
 * Builds the tree of objects that draws one pop-up: a root with its own layer, a shade, and a
 * panel that carries the texts and buttons. One helper makes a child with a placed rectangle, the
 * other puts centred text on an object. Nothing is kept here: the caller gets the root, and a
 * press goes out through the callback.
 */
#include "engine/platform/PopupPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/NativePopups.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr int kSortingOrder = 1000;
constexpr Vector2 kPanelSize{900, 380};
constexpr Vector2 kButtonSize{240, 70};

GameObject* Child(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent->GetScene());
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<UIRect>();
    rect->sizeDelta = size;
    rect->SetAnchoredPosition(position);
    return object;
}

void Text(GameObject* object, const std::string& text, int fontSize) {
    auto* field = object->AddComponent<TextField>();
    field->text = text;
    field->fontSize = fontSize;
    field->alignment = Alignment::MiddleCenter;
    // A label lies on top of its button, so it is no pointer target and leaves presses to the
    // button below.
    field->raycastTarget = false;
}

}  // namespace

GameObject* BuildPopupPanel(const Popup& popup, std::function<void(size_t)> choose) {
    World& world = World::Current();
    GameObject* root = GameObject::Create("NativePopup", world.PersistentScene());
    root->AddComponent<UILayer>()->sortingOrder = kSortingOrder;

    GameObject* shade = Child(root, "Shade", {0, 0}, {0, 0});
    auto* shadeRect = shade->GetComponent<UIRect>();
    // Anchors at opposite corners with a size delta of zero stretch the shade over its whole
    // parent.
    shadeRect->anchorMin = {0, 0};
    shadeRect->anchorMax = {1, 1};
    shade->AddComponent<Image>()->color = Color{0, 0, 0, 0.55f};

    GameObject* panel = Child(root, "Panel", {0, 0}, kPanelSize);
    panel->AddComponent<Image>()->color = Color{0.97f, 0.97f, 0.95f, 1};
    Text(Child(panel, "Title", {0, 130}, {860, 60}), popup.title, 40);
    Text(Child(panel, "Message", {0, 40}, {860, 100}), popup.message, 26);

    size_t shown = 0;
    for (const std::string& label : popup.buttons) shown += !label.empty();
    const float spacing = kButtonSize.x + 30;
    // Centres the row on x = 0. With a spacing of 270, three buttons stand at -270, 0 and 270, and
    // two at -135 and 135. Empty labels are not counted, so they leave no gap.
    float x = -spacing * (static_cast<float>(shown) - 1) / 2;
    for (size_t i = 0; i < popup.buttons.size(); ++i) {
        if (popup.buttons[i].empty()) continue;
        GameObject* button = Child(panel, "Button", {x, -120}, kButtonSize);
        button->SetName(popup.buttons[i]);
        button->AddComponent<Image>()->color = Color{0.35f, 0.6f, 0.35f, 1};
        // The index is the place in popup.buttons, not among the drawn ones: if the second label
        // is empty, the third button still reports 2. Both values are captured by copy because the
        // press comes after this function has returned.
        button->AddComponent<Button>()->onClick.AddListener([choose, i] { choose(i); });
        Text(Child(button, "Label", {0, 0}, kButtonSize), popup.buttons[i], 30);
        x += spacing;
    }
    return root;
}

}  // namespace engine
