/*
 * Hands one registry to the alignment registration and then to the static Register of each listed
 * UI type, so that a caller needs a single call for them. It keeps no state of its own; the list
 * in RegisterUiTypes alone decides what is registered and in what order.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/ui/Alignment.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonShortcut.h"
#include "engine/ui/Confetti.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Menu.h"
#include "engine/ui/NumberCountUp.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpeakText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchStick.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A new UI type needs its header above and a call here, or this function leaves it out of the
// registry.
void RegisterUiTypes(Registry& registry) {
    RegisterAlignment(registry);
    UILayer::Register(registry);
    UIRect::Register(registry);
    UIGroup::Register(registry);
    Sprite::Register(registry);
    Graphic::Register(registry);
    Image::Register(registry);
    TextField::Register(registry);
    Selectable::Register(registry);
    Button::Register(registry);
    Slider::Register(registry);
    LayoutElement::Register(registry);
    LayoutGroup::Register(registry);
    ScrollView::Register(registry);
    TouchStick::Register(registry);
    TouchButton::Register(registry);
    SpeakText::Register(registry);
    Menu::Register(registry);
    ButtonShortcut::Register(registry);
    NumberCountUp::Register(registry);
    Confetti::Register(registry);
}

}  // namespace engine
