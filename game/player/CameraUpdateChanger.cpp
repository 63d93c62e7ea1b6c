/*
 * Forwards the configured update mode to the camera rig when its op is called. The rig is looked
 * up on each call instead of being kept, and without one the call logs a warning and changes
 * nothing.
 */
#include "game/player/CameraUpdateChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/player/CameraManager.h"

namespace Lume {

void CameraUpdateChanger::ChangeCameraUpdateMode() {
    CameraManager* rig = CameraManager::Instance();
    if (!rig) {
        engine::Log::Warningf("Lume.CameraUpdateChanger on {}: no Lume.CameraManager in the scene",
                              gameObject()->Path());
        return;
    }
    rig->ChangeCameraUpdateMode(m_UpdateMethod);
}

void CameraUpdateChanger::Register(engine::Registry& r) {
    r.Component<CameraUpdateChanger>("Lume.CameraUpdateChanger")
        .Field("m_UpdateMethod", &CameraUpdateChanger::m_UpdateMethod)
        .Op("ChangeCameraUpdateMode", &CameraUpdateChanger::ChangeCameraUpdateMode);
}

}  // namespace Lume
