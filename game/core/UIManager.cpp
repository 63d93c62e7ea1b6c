#include "game/core/UIManager.h"

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/ServiceRegistration.h"

namespace Lume {

void UIManager::Awake() {
    RegisterInstance(this);
    AddStartup(this);
}

void UIManager::Start() {
    if (!InitFromGameManager) Init();
}

void UIManager::AddUpdate() { AddTick(this); }
void UIManager::RemoveUpdate() { RemoveTick(this); }

void UIManager::Init() { gameManager = GameManager::Instance(); }

void UIManager::ChangeToDriveMode(bool /*isDrive*/) {}

void UIManager::Restart() {
    if (engine::Scene* scene = engine::SceneManager::Get().ActiveScene())
        engine::SceneManager::Get().LoadScene(scene->Path().empty() ? scene->Name() : scene->Path());
}

void UIManager::Register(engine::Registry& r) {
    r.Component<UIManager>("Lume.UIManager")
        .Field("InitFromGameManager", &UIManager::InitFromGameManager)
        .Field("gameManager", &UIManager::gameManager, engine::kRuntime)
        .Op("Init", &UIManager::Init)
        .Op("ChangeToDriveMode", &UIManager::ChangeToDriveMode)
        .Op("Restart", &UIManager::Restart);
}

}  // namespace Lume
