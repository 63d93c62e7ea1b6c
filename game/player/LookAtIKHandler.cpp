/*
 * Drives the weight of a look-at IK from the angle between this object's forward and the direction
 * to the camera. Start finds the IK and the player's body; enabling and disabling add and remove
 * the object from the tick list, and TickUpdate then turns the angle and the player's speed into a
 * goal of 0 or 1 that w follows. Only the weight is written here, not the IK's target.
 */
#include "game/player/LookAtIKHandler.h"

#include "engine/anim/AnimationController.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/LookAtIK.h"
#include "engine/math/Scalar.h"
#include "engine/physics/RigidBody.h"
#include "game/core/ServiceRegistration.h"

namespace Lume {
namespace {

constexpr float kRunSpeed = 1;   // m/s above which the head faces forward
constexpr float kFadeRate = 2;   // weight per second

}  // namespace

// The look-at may sit on the head below this object.
void LookAtIKHandler::Start() {
    LIK = gameObject()->GetComponentInChildren<engine::LookAtIK>(true);
    // Without a game manager or player the body stays unset, and the speed check in TickUpdate is
    // skipped.
    if (GameManager* gm = GameManager::Instance(); gm && gm->Player)
        m_RigidBody = gm->Player->GetComponent<engine::RigidBody>();
}

void LookAtIKHandler::AddUpdate() {
    AddTick(this);
}

void LookAtIKHandler::RemoveUpdate() {
    RemoveTick(this);
}

void LookAtIKHandler::TickUpdate() {
    engine::Camera* view = camera ? camera.Get() : engine::Camera::Main();
    if (view) {
        // A camera at the head gives no direction: the head is not steered.
        const engine::Vector3 toCamera = view->transform()->Position() - transform()->Position();
        // Half the cone lies on each side of forward: at viewAngle 150 the head is steered once
        // the camera is 75 degrees or more off.
        look = toCamera.SqrMagnitude() > 1e-8f &&
               engine::Angle(transform()->Forward(), toCamera) >= viewAngle * 0.5f;
    }
    float goal = look ? 1.0f : 0.0f;
    // Running is tested after the angle so that it overrides it.
    if (const engine::RigidBody* body = m_RigidBody.Get();
        body && engine::Vector3(body->velocity).Magnitude() > kRunSpeed) {
        look = false;
        goal = 0;
    }
    // At 2 per second a full fade takes half a second, and a goal that flips midway reverses from
    // the present weight without a jump.
    w = engine::MoveTowards(w, goal, kFadeRate * engine::Time::DeltaTime());
    if (engine::LookAtIK* ik = LIK.Get()) ik->weight = w;
}

void LookAtIKHandler::Register(engine::Registry& r) {
    r.Component<LookAtIKHandler>("Lume.LookAtIKHandler")
        .Field("camera", &LookAtIKHandler::camera)
        .Field("viewAngle", &LookAtIKHandler::viewAngle)
        .Field("LIK", &LookAtIKHandler::LIK, engine::kRuntime)
        .Field("m_RigidBody", &LookAtIKHandler::m_RigidBody, engine::kRuntime)
        .Field("look", &LookAtIKHandler::look, engine::kRuntime)
        .Field("w", &LookAtIKHandler::w, engine::kRuntime);
}

}  // namespace Lume
