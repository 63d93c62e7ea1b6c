/*
 * Drives a floating craft from the move axes and seats the player and an optional passenger on it.
 * Drive switches riding on and off and leaves CanControl for Inputhandler, which turns the axes
 * into a world direction and hands it to Move. Move splits that into a forward and a turn amount,
 * which Movement uses for speed, lean, riders and sound. Grounded must run before Movement, since
 * it sets OnWater, and FreezRotation comes last to take out tilt.
 */
#include "game/vehicles/JetSkiController.h"

#include <algorithm>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/ik/FullBodyBipedIK.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/player/CameraManager.h"
#include "game/player/ControllerInputManager.h"

namespace {

using engine::Vector3;

// The body and the four limbs reach for their targets while riding; the body's rotation is left alone.
void PoseRider(engine::FullBodyBipedIK* ik, engine::Transform* body, engine::Transform* leftHand,
               engine::Transform* rightHand, engine::Transform* leftFoot, engine::Transform* rightFoot, bool on) {
    if (!ik) return;
    // When riding ends the targets are still assigned and only the weights fall to 0, which ends
    // their pull and gives the limbs back to the animation.
    const float w = on ? 1.0f : 0.0f;
    ik->body.target = body;
    ik->body.positionWeight = w;
    // The pairs hold pointers to the effectors, so writing through the loop's copies still reaches
    // the solver.
    for (auto [effector, target] : {std::pair{&ik->leftHand, leftHand}, std::pair{&ik->rightHand, rightHand},
                                    std::pair{&ik->leftFoot, leftFoot}, std::pair{&ik->rightFoot, rightFoot}}) {
        effector->target = target;
        effector->positionWeight = w;
        effector->rotationWeight = w;
    }
}

void EaseLocal(engine::Transform* t, Vector3 goal, float factor) {
    if (t) t->SetLocalPosition(engine::Lerp(t->LocalPosition(), goal, factor));
}

// Lets a missing transform stand for a given position, so the callers need no test of their own.
Vector3 LocalOf(const engine::Ref<engine::Transform>& t, Vector3 otherwise) {
    return t ? t->LocalPosition() : otherwise;
}

}  // namespace

void JetSkiController::Start() {
    m_Rigidbody = GetComponent<engine::RigidBody>();
    m_Transform = transform();
    // The rest positions must be read before Movement starts shifting B and PB, as they are what
    // it eases back to when the craft slows down.
    BDefault = LocalOf(B, BDefault);
    PBDefault = LocalOf(PB, PBDefault);
}

void JetSkiController::Inputhandler() {
    if (engine::RigidBody* body = m_Rigidbody.Get()) body->useGravity = true;
    if (engine::ParticleEffect* splash = SplashParticles.Get()) splash->gameObject()->SetActive(CanControl);
    if (!CanControl) {
        // Without control the craft still goes through Move with no direction, so it keeps
        // floating and levelling, and on water its speed becomes zero.
        Move(Vector3::Zero());
        return;
    }
    const float h = engine::Input::GetAxis("Horizontal");
    const float v = engine::Input::GetAxis("Vertical");
    Vector3 move;
    if (const engine::Transform* cam = m_Cam.Get()) {
        // The camera's pitch is dropped and the length brought back to 1, so a camera looking down
        // at the craft does not weaken the forward push.
        m_CamForward = Vector3{cam->Forward().x, 0, cam->Forward().z}.Normalized();
        move = m_CamForward * v + cam->Right() * h;
    } else {
        move = Vector3::Forward() * v + Vector3::Right() * h;
    }
    m_Move = move;
    Move(move);
}

void JetSkiController::Move(Vector3 move) {
    engine::RigidBody* body = m_Rigidbody.Get();
    if (!body) return;
    // Only longer directions are cut: two full axes give about 1.41 and become 1, while a stick
    // pushed halfway keeps its 0.5.
    if (move.Magnitude() > 1) move = move.Normalized();
    // In the craft's own axes z tells how far the direction lies ahead and x how far to the side.
    // A direction straight to the side gives z 0 and x 1, so the craft turns on the spot.
    const Vector3 local = transform()->InverseTransformDirection(move);
    Grounded();
    m_ForwardAmount = std::max(local.z, 0.0f);  // no reverse
    m_TurnAmount = local.x;
    if (!OnWater) {
        const Vector3 gravity = engine::Physics::Gravity();
        // The body's own gravity is already on, so only the difference is added: a multiplier of 2
        // adds gravity once more, and 1 adds nothing.
        body->AddForce(gravity * m_GravityMultiplier - gravity, engine::ForceMode::Acceleration);
    }
    // At rest the craft turns at m_StationaryTurnSpeed, at full ahead at m_MovingTurnSpeed, and at
    // half ahead midway between them.
    const float turnSpeed = engine::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, m_ForwardAmount);
    transform()->Rotate({0, m_TurnAmount * turnSpeed * engine::Time::DeltaTime(), 0}, false);
    Movement();
    FreezRotation();
}

void JetSkiController::Grounded() {
    engine::RigidBody* body = m_Rigidbody.Get();
    const Vector3 position = transform()->Position();
    // The ray starts m_GroundCheckDistance above the craft and is just as long, so it ends at the
    // craft's own position. With a distance of 0.5 and the craft at height 2, water is found
    // between 2 and 2.5, but not below the craft.
    const auto hit = engine::Physics::Raycast(position + Vector3::Up() * m_GroundCheckDistance, Vector3::Down(),
                                              m_GroundCheckDistance, WaterMask);
    OnWater = hit.has_value();
    if (!OnWater) return;
    const float dt = engine::Time::DeltaTime();
    // downForce drifts to one bound at 0.5 per second and turns round on arrival, which makes the
    // craft bob; bounds 0.2 apart take about 0.4 s each way. The bound is chosen before the flip,
    // so the new direction counts from the next call.
    const float bob = maxing ? downForcemax : downForcemin;
    if (engine::Approximately(downForce, bob)) maxing = !maxing;
    downForce = engine::MoveTowards(downForce, bob, 0.5f * dt);
    // The factor is 1 at the water level, 0 at floatThreshold above it and more than 1 below it:
    // with a threshold of 2, one unit above gives 0.5 and one below gives 1.5. From 0 down there
    // is no lift.
    forceFactor = 1 - (position.y - water) / floatThreshold;
    if (forceFactor <= 0) return;
    const float mass = body->mass;
    const Vector3 gravity = engine::Physics::Gravity();
    const float rise = Vector3(body->velocity).y;
    // At a factor of 1 and no vertical speed this just cancels the weight. The speed term damps
    // the bobbing, as rising weakens the lift and sinking strengthens it: a factor of 1.2, a
    // waterDensity of 0.1 and a rise of 2 give 1.2 - 0.2 = 1. Multiplying by the mass makes the
    // motion the same for a light and a heavy craft.
    floatForce = -gravity * mass * (forceFactor - rise * waterDensity);
    floatForce.y -= downForce * mass;
    body->AddForceAtPosition(floatForce, position, engine::ForceMode::Force);
}

void JetSkiController::Movement() {
    // Off the water nothing below is updated: the velocity is left to physics, and the hull, the
    // riders and the sound stay as they were.
    if (!OnWater) return;
    const float dt = engine::Time::DeltaTime();
    // The velocity is replaced, not pushed, so sideways drift is dropped and letting go of the
    // stick stops the craft without coasting. A frame of no length leaves it as it was.
    if (dt > 0)
        if (engine::RigidBody* body = m_Rigidbody.Get())
            body->velocity = transform()->Forward() * (m_MoveSpeedMultiplier * m_ForwardAmount);
    // The share of the remaining gap closed in this frame: a tenth at 0.02 s, and all of it from
    // 0.2 s on.
    const float ease = engine::Clamp01(5 * dt);
    if (engine::Transform* hull = Boat.Get()) {
        // The lean goes on Boat, not on this transform, whose tilt FreezRotation takes out. With a
        // MoveLean of 10, full ahead and half a turn give -10 about x and -5 about z.
        const engine::Quaternion lean =
            engine::Quaternion::Euler(-MoveLean * m_ForwardAmount, 0, -MoveLean * m_TurnAmount);
        hull->SetLocalRotation(engine::Slerp(hull->LocalRotation(), lean, 5 * dt));
        Vector3 at = hull->LocalPosition();
        at.y = engine::Lerp(at.y, m_ForwardAmount * 0.45f, ease);
        hull->SetLocalPosition(at);
    }
    // Above a tenth of full ahead B and PB, the targets PoseRider gives the two bodies, ease
    // towards B2 and PB2, and otherwise back to rest. If B2 or PB2 is missing, the rest position
    // stands in and that rider does not shift.
    const bool leaning = m_ForwardAmount > 0.1f;
    EaseLocal(B.Get(), leaning ? LocalOf(B2, BDefault) : BDefault, ease);
    EaseLocal(PB.Get(), leaning ? LocalOf(PB2, PBDefault) : PBDefault, ease);
    if (engine::AudioSource* sound = Sound.Get()) {
        if (CanControl && !sound->IsPlaying()) sound->Play();
        if (!CanControl && sound->IsPlaying()) sound->Stop();
        // The pitch runs from 1 at rest to 2 at full ahead.
        sound->pitch = 1 + m_ForwardAmount;
    }
}

void JetSkiController::FreezRotation() {
    const engine::Quaternion now = transform()->Rotation();
    // Keeping only y and w and restoring the length leaves the turn about the vertical axis, so
    // pitch and roll go while the heading stays. The tilt fades by a share per frame, a fifth at
    // 0.02 s, instead of snapping upright.
    const engine::Quaternion upright = engine::Quaternion{0, now.y, 0, now.w}.Normalized();
    transform()->SetRotation(engine::Slerp(now, upright, 10 * engine::Time::DeltaTime()));
}

// The camera rig's brain, else the main camera; with none the stick reads in world axes.
void JetSkiController::FindCamera() {
    engine::Camera* main = engine::Camera::Main();
    if (!main && m_Cam) {
        engine::Log::Warning(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", for "
            "camera-relative controls.");
        return;
    }
    Lume::CameraManager* cameras = Lume::CameraManager::Instance();
    if (cameras && cameras->CameraBrain) m_Cam = cameras->CameraBrain->transform();
    else if (main) m_Cam = main->transform();
}

// Gets the player on (true) or off (false). The player and its parts are looked up anew on each
// call, and without a player it returns before anything has changed, CanControl included.
void JetSkiController::Drive(bool value) {
    Lume::GameManager* gm = Lume::GameManager::Instance();
    engine::AnimationController* player = gm ? gm->Player.Get() : nullptr;
    if (!player) {
        engine::Log::Warning("JetSkiController: no player to ride");
        return;
    }
    Character = player->gameObject()->GetComponentInChildren<engine::FullBodyBipedIK>(true);
    CharacterController = player->GetComponent<Lume::ControllerInputManager>();
    if (value) player->Play("DriveJet");
    player->SetBool("Action", value);
    FindCamera();
    // The player's own input component and CanControl are switched in opposite directions, so
    // control passes from one to the other.
    if (Lume::ControllerInputManager* input = CharacterController.Get()) input->SetEnabled(!value);
    CanControl = value;
    PoseRider(Character.Get(), B.Get(), LH.Get(), RH.Get(), LL.Get(), RL.Get(), value);
    // A kinematic body is not moved by forces, so the seated player can follow its parent; getting
    // off gives it back to physics.
    if (auto* body = player->GetComponent<engine::RigidBody>()) body->isKinematic = value;
    if (value) {
        // The parent is Boat, the part that leans and lifts, so the player moves with the hull.
        player->transform()->SetParent(Boat.Get());
        gm->SetPlayerPosition(CharacterPos.Get());
    } else {
        player->transform()->SetParent(nullptr);
    }
    InitPassenger(value);
    // Objects in Show are on while riding and those in Hide while not; empty entries are skipped.
    for (const auto& object : Show)
        if (object) object->SetActive(value);
    for (const auto& object : Hide)
        if (object) object->SetActive(!value);
    if (Lume::UIManager* ui = Lume::UIManager::Instance(); ui && ui->Runbutton) ui->Runbutton->SetActive(!value);
}

// A jet ski without a passenger rides alone.
void JetSkiController::InitPassenger(bool value) {
    engine::FullBodyBipedIK* passenger = Passenger.Get();
    if (!passenger) return;
    engine::Transform* rider = passenger->transform();
    // Without a PassengerPos there is no seat to place the passenger on, so it gets no parent even
    // when riding starts.
    if (value && PassengerPos) {
        rider->SetParent(Boat.Get());
        rider->SetPosition(PassengerPos->Position());
        // Set in the parent's axes, unlike the position above, so the passenger faces the way Boat
        // does.
        rider->SetLocalRotation(engine::Quaternion::Identity());
    } else {
        rider->SetParent(nullptr);
    }
    PoseRider(passenger, PB.Get(), PLH.Get(), PRH.Get(), PLL.Get(), PRL.Get(), value);
}

void JetSkiController::Register(engine::Registry& r) {
    r.Component<JetSkiController>("JetSkiController")
        .Field("CanControl", &JetSkiController::CanControl)
        .Field("Boat", &JetSkiController::Boat)
        .Field("SplashParticles", &JetSkiController::SplashParticles)
        .Field("floatThreshold", &JetSkiController::floatThreshold)
        .Field("waterDensity", &JetSkiController::waterDensity)
        .Field("downForcemax", &JetSkiController::downForcemax)
        .Field("downForcemin", &JetSkiController::downForcemin)
        .Field("forceFactor", &JetSkiController::forceFactor, engine::kRuntime)
        .Field("floatForce", &JetSkiController::floatForce, engine::kRuntime)
        .Field("water", &JetSkiController::water)
        .Field("maxing", &JetSkiController::maxing, engine::kRuntime)
        .Field("downForce", &JetSkiController::downForce, engine::kRuntime)
        .Field("m_MovingTurnSpeed", &JetSkiController::m_MovingTurnSpeed)
        .Field("m_StationaryTurnSpeed", &JetSkiController::m_StationaryTurnSpeed)
        .Field("m_GravityMultiplier", &JetSkiController::m_GravityMultiplier)
        .Field("m_MoveSpeedMultiplier", &JetSkiController::m_MoveSpeedMultiplier)
        .Field("MoveLean", &JetSkiController::MoveLean)
        .Field("OnWater", &JetSkiController::OnWater, engine::kRuntime)
        .Field("WaterMask", &JetSkiController::WaterMask)
        .Field("m_GroundCheckDistance", &JetSkiController::m_GroundCheckDistance)
        .Field("m_TurnAmount", &JetSkiController::m_TurnAmount, engine::kRuntime)
        .Field("m_ForwardAmount", &JetSkiController::m_ForwardAmount, engine::kRuntime)
        .Field("m_Rigidbody", &JetSkiController::m_Rigidbody, engine::kRuntime)
        .Field("m_Transform", &JetSkiController::m_Transform, engine::kRuntime)
        .Field("m_Cam", &JetSkiController::m_Cam, engine::kRuntime)
        .Field("m_CamForward", &JetSkiController::m_CamForward, engine::kRuntime)
        .Field("m_Move", &JetSkiController::m_Move, engine::kRuntime)
        .Field("Character", &JetSkiController::Character, engine::kRuntime)
        .Field("CharacterController", &JetSkiController::CharacterController, engine::kRuntime)
        .Field("Passenger", &JetSkiController::Passenger)
        .Field("CharacterPos", &JetSkiController::CharacterPos)
        .Field("LH", &JetSkiController::LH)
        .Field("RH", &JetSkiController::RH)
        .Field("LL", &JetSkiController::LL)
        .Field("RL", &JetSkiController::RL)
        .Field("B", &JetSkiController::B)
        .Field("B2", &JetSkiController::B2)
        .Field("PassengerPos", &JetSkiController::PassengerPos)
        .Field("PLH", &JetSkiController::PLH)
        .Field("PRH", &JetSkiController::PRH)
        .Field("PLL", &JetSkiController::PLL)
        .Field("PRL", &JetSkiController::PRL)
        .Field("PB", &JetSkiController::PB)
        .Field("PB2", &JetSkiController::PB2)
        .Field("BDefault", &JetSkiController::BDefault, engine::kRuntime)
        .Field("PBDefault", &JetSkiController::PBDefault, engine::kRuntime)
        .Field("Show", &JetSkiController::Show)
        .Field("Hide", &JetSkiController::Hide)
        .Field("Sound", &JetSkiController::Sound)
        .Op("Drive", &JetSkiController::Drive);
}
