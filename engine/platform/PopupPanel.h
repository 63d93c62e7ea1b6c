// How a native pop-up looks in the window: a shade over the whole screen that takes every pointer, and a
// panel with the title, the message and one button per label, drawn over every canvas.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

class GameObject;
struct Popup;

/// The panel's root object, which survives scene loads; destroy it to close the panel. `choose` gets the
/// index of the button pressed. Buttons with an empty label are not drawn.
GameObject* BuildPopupPanel(const Popup& popup, std::function<void(size_t)> choose);

}  // namespace engine
