#include "game/player/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/core/ServiceRegistration.h"

namespace Lume {

void CameraManager::Awake() {
    RegisterInstance(this);
    AddStartup(this);
}

void CameraManager::Start() {
    if (!InitFromGameManager) Init();
}

void CameraManager::AddUpdate() { AddTick(this); }
void CameraManager::RemoveUpdate() { RemoveTick(this); }

void CameraManager::ChangeToDriveMode(bool /*isDrive*/) {}

void CameraManager::Register(engine::Registry& r) {
    r.Component<CameraManager>("Lume.CameraManager")
        .Field("InitFromGameManager", &CameraManager::InitFromGameManager)
        .Field("MainCameraIndoor", &CameraManager::MainCameraIndoor)
        .Field("MainCameraOutdoor", &CameraManager::MainCameraOutdoor)
        .Op("Init", &CameraManager::Init)
        .Op("ChangeToDriveMode", &CameraManager::ChangeToDriveMode)
        .Op("CameraResetBack", &CameraManager::CameraResetBack);
}

}  // namespace Lume
