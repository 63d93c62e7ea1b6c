// The gameplay scene's root service: runs the services' start-up list, ticks the frame and physics-step
// lists, holds the player and the vehicle (the car, or the shopping cart), switches between walking and
// driving, and offers the one-line entry points that event lists and the HUD call (reset, time scale,
// advertisements, rating, analytics).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class AnimationController;
class GameObject;
class Registry;
class Transform;
class Vehicle;
}  // namespace engine

namespace Lume {

class ControllerInputManager;
class TimelineController;

class GameManager : public engine::Behaviour, public SceneSingleton<GameManager> {
public:
    static void Register(engine::Registry& registry);

    using m_InitAll = engine::CallbackList;
    using TickUpdate = engine::CallbackList;
    using FixedTickUpdate = engine::CallbackList;

    m_InitAll m_InitAllBehavior;
    TickUpdate m_TickUpdate;
    FixedTickUpdate m_FixedTickUpdate;
    engine::Ref<engine::Transform> PlayerLookAtTarget;
    engine::Ref<engine::AnimationController> Player;
    engine::Ref<engine::GameObject> PlayerMesh;
    /// The vehicle drive mode drives: the family car, or the supermarket's shopping cart.
    engine::Ref<engine::Vehicle> Car;
    engine::Ref<TimelineController> CarEnterTimeline;
    engine::Ref<ControllerInputManager> Controller;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void InitAllBehavior();
    void ChangeToDriveMode(bool isDrive);
    void ResetGame();
    void SetControlls(bool value);
    void SetPlayerPosition(engine::Transform* t);
    void SetCarPosition(engine::Transform* t);
    void TimeScale(float time);
    void ShowAdds();
    void RewardedAds();
    void RateUs();
    void GoogleAnalytic(std::string str);
};

}  // namespace Lume
