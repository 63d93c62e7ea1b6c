/*
 * Picks an environment scene by the stored index, loads it additively and then connects it to the
 * gameplay scene. Start leads through Init and LoadScene to the Load routine, which drives the
 * loading panel, waits for the scene, starts the activity and finally hands over the overlay and
 * chooses the camera. The last two steps find their partners through Instance(), so they can only
 * run once the load has succeeded.
 */
#include "game/core/EnvironmentSceneLoadManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "game/core/ActivityManager.h"
#include "game/core/InstanceManager.h"
#include "game/core/UIManager.h"
#include "game/frontend/PrefKeys.h"
#include "game/player/CameraManager.h"

namespace Lume {

void EnvironmentSceneLoadManager::Init() {
    const int index = engine::Prefs::GetInt(PrefKeys::EnironmentIndex);
    // With three names the valid indices are 0 to 2, so a stored 3 or -1 is logged and nothing is
    // loaded. An empty sceneName refuses every index.
    if (index < 0 || index >= static_cast<int>(sceneName.size())) {
        engine::Log::Errorf(
            "{}: \"EnironmentIndex\" {} is outside sceneName ({} names), no environment loads",
            gameObject()->Path(), index, sceneName.size());
        return;
    }
    LoadScene(sceneName[static_cast<size_t>(index)]);
}

void EnvironmentSceneLoadManager::LoadScene(std::string str) {
    StartRoutine(Load(std::move(str)));
}

void EnvironmentSceneLoadManager::InitActivtityManager() {
    if (ActivityManager* activities = ActivityManager::Instance())
        activities->Init();
    else
        engine::Log::Errorf("{}: the environment has no ActivityManager, no level starts",
                            gameObject()->Path());
}

engine::Routine EnvironmentSceneLoadManager::Load(std::string scene) {
    // Game time goes back to normal speed here, whatever scale was in force when the load was
    // requested.
    engine::Time::SetTimeScale(1);
    if (Loading) Loading->SetActive(true);
    // The routine is suspended here until the load ends, while the callback keeps the bar moving.
    // The handle lives in the member operation, which is checked for failure below.
    co_await AwaitSceneLoad(scene, engine::LoadSceneMode::Additive, operation,
                            [this](float progress) { ShowProgress(progress); });
    // The panel is hidden before the result is checked, so a failed load does not leave it
    // covering the screen.
    if (Loading) Loading->SetActive(false);
    if (LoadFailed(operation)) {
        engine::Log::Errorf("{}: the environment \"{}\" did not load, no level starts", gameObject()->Path(),
                            scene);
        co_return;
    }
    InitActivtityManager();
    AdoptEnvironment();
}

// Slider and label show the same fraction: 0.456 sets the slider to 0.456 and the text to "46%".
// Either widget may be unset.
void EnvironmentSceneLoadManager::ShowProgress(float progress) {
    const float fraction = LoadBarFraction(progress);
    if (LoadingSlider) LoadingSlider->SetValue(fraction);
    if (LoadingText) LoadingText->text = std::to_string(engine::RoundToInt(fraction * 100)) + "%";
}

void EnvironmentSceneLoadManager::AdoptEnvironment() {
    UIManager* hud = UIManager::Instance();
    InstanceManager* front = InstanceManager::Instance();
    // The overlay is handed over only when both sides exist. If both are missing, the message
    // names UIManager, because hud is tested first.
    if (hud && front)
        hud->TimelineCanvas = front->TimelineCanvas;
    else
        engine::Log::Errorf("{}: no {} to hand the cut-scene overlay over", gameObject()->Path(),
                            hud ? "InstanceManager in the environment" : "UIManager");
    CameraManager* rig = CameraManager::Instance();
    if (!rig) {
        engine::Log::Errorf("{}: no CameraManager to choose the main camera", gameObject()->Path());
        return;
    }
    const bool indoor = m_CameraMode == CameraMode::Indoor;
    // Both cameras are set on every call, to opposite states, so the one for the other mode is
    // switched off whatever the scene had active.
    if (rig->MainCameraIndoor) rig->MainCameraIndoor->SetActive(indoor);
    if (rig->MainCameraOutdoor) rig->MainCameraOutdoor->SetActive(!indoor);
}

void EnvironmentSceneLoadManager::Register(engine::Registry& r) {
    r.Enum<CameraMode>("Lume.CameraMode")
        .Value("OutDoor", CameraMode::OutDoor)
        .Value("Indoor", CameraMode::Indoor);
    r.Component<EnvironmentSceneLoadManager>("Lume.EnvironmentSceneLoadManager")
        .Field("sceneName", &EnvironmentSceneLoadManager::sceneName)
        .Field("m_CameraMode", &EnvironmentSceneLoadManager::m_CameraMode)
        .Field("operation", &EnvironmentSceneLoadManager::operation, engine::kRuntime)
        .Field("Loading", &EnvironmentSceneLoadManager::Loading)
        .Field("LoadingSlider", &EnvironmentSceneLoadManager::LoadingSlider)
        .Field("LoadingText", &EnvironmentSceneLoadManager::LoadingText)
        .Op("Init", &EnvironmentSceneLoadManager::Init)
        .Op("LoadScene", &EnvironmentSceneLoadManager::LoadScene)
        .Op("InitActivtityManager", &EnvironmentSceneLoadManager::InitActivtityManager);
}

}  // namespace Lume
