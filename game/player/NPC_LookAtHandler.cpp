/*
 * Fades a character's look-at IK in and out by the player's distance and angle. Start finds the IK
 * and schedules Init, which finds the player and sets the IK's target; Update does nothing until
 * player is set, then computes look and moves w toward it. Target and weight are separate: Init
 * chooses where to look, Update how strongly.
 */
#include "game/player/NPC_LookAtHandler.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ik/LookAtIK.h"
#include "engine/math/Scalar.h"
#include "game/core/GameManager.h"

void NPC_LookAtHandler::Start() {
    LIK = gameObject()->GetComponentInChildren<engine::LookAtIK>(true);
    // Init is named by a string, so renaming the method means changing this text and the Op entry
    // in Register too.
    Invoke("Init", 3);
}

// Without the chosen bone the player's look-at point, else the player itself, is looked at.
void NPC_LookAtHandler::Init() {
    Lume::GameManager* gm = Lume::GameManager::Instance();
    engine::AnimationController* body = gm ? gm->Player.Get() : nullptr;
    if (!body) {
        engine::Log::Warning("NPC_LookAtHandler: no player to look at");
        return;
    }
    // Setting player is what switches Update on. It holds the body's own transform, used for
    // distance and angle, while the IK aims at the bone or its fallback.
    player = body->transform();
    engine::Transform* aim = body->GetBoneTransform(playerLookAtTarget);
    if (!aim) aim = gm->PlayerLookAtTarget ? gm->PlayerLookAtTarget.Get() : player.Get();
    if (engine::LookAtIK* ik = LIK.Get()) ik->target = aim;
}

void NPC_LookAtHandler::Update() {
    const engine::Transform* target = player.Get();
    if (!target) return;
    const engine::Vector3 toPlayer = target->Position() - transform()->Position();
    // With the defaults the player must be within 3 metres and less than 45 degrees to either side
    // of forward. The tiny minimum length rules out a zero vector, which has no angle.
    look = toPlayer.Magnitude() <= viewRadius && toPlayer.SqrMagnitude() > 1e-8f &&
           engine::Angle(transform()->Forward(), toPlayer) < viewAngle * 0.5f;
    // The weight changes by 2 per second, so a full fade lasts half a second.
    w = engine::MoveTowards(w, look ? 1.0f : 0.0f, 2 * engine::Time::DeltaTime());
    if (engine::LookAtIK* ik = LIK.Get()) ik->weight = w;
}

void NPC_LookAtHandler::Register(engine::Registry& r) {
    r.Component<NPC_LookAtHandler>("NPC_LookAtHandler")
        .Field("playerLookAtTarget", &NPC_LookAtHandler::playerLookAtTarget)
        .Field("viewAngle", &NPC_LookAtHandler::viewAngle)
        .Field("viewRadius", &NPC_LookAtHandler::viewRadius)
        .Field("LIK", &NPC_LookAtHandler::LIK, engine::kRuntime)
        .Field("player", &NPC_LookAtHandler::player, engine::kRuntime)
        .Field("look", &NPC_LookAtHandler::look, engine::kRuntime)
        .Field("w", &NPC_LookAtHandler::w, engine::kRuntime)
        .Op("Init", &NPC_LookAtHandler::Init);
}
