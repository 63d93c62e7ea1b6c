/*
 * Registers a component that has no fields, under the name "AdmobScript".
 */
#include "game/services/AdmobScript.h"

#include "engine/core/Reflect.h"

void AdmobScript::Register(engine::Registry& r) {
    r.Component<AdmobScript>("AdmobScript");
}
