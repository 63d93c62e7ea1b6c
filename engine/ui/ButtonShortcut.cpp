/*
 * Polls a named input button on each update and forwards its going down to the Button on the same
 * object, whose Press checks interactability.
 */
#include "engine/ui/ButtonShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace engine {

void ButtonShortcut::Update() {
    if (!Input::GetButtonDown(input)) return;
    if (Button* button = gameObject()->GetComponent<Button>()) button->Press();
}

void ButtonShortcut::Register(Registry& r) {
    r.Component<ButtonShortcut>("ButtonShortcut").Field("input", &ButtonShortcut::input);
}

}  // namespace engine
