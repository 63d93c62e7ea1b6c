/*
 * Invokes the button's onClick list directly, so no pointer input is needed; with no Button set,
 * the call logs an error naming the object and stops there.
 */
#include "game/core/ButtonInvoker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"

void ButtonInvoker::Register(engine::Registry& r) {
    r.Component<ButtonInvoker>("ButtonInvoker")
        .Field("Button", &ButtonInvoker::Button)
        .Op("OnClickInvokeButtton", &ButtonInvoker::OnClickInvokeButtton);
}

void ButtonInvoker::OnClickInvokeButtton() {
    if (!Button) {
        engine::Log::Errorf("ButtonInvoker on {}: Button is not set", gameObject()->Path());
        return;
    }
    Button->onClick.Invoke();
}
