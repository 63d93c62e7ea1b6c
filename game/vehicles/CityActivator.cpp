/*
 * Activates the assigned object once, on the first enable.
 */
#include "game/vehicles/CityActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

void CityActivator::Register(engine::Registry& r) {
    r.Component<CityActivator>("CityActivator").Field("Environment", &CityActivator::Environment);
}

void CityActivator::OnEnable() {
    if (activated_) return;
    // Set before the activation, so an enable that this sets off in turn can't repeat it.
    activated_ = true;
    if (Environment) Environment->SetActive(true);
}
