/*
 * Keeps one dialogue's data on a scene object and passes it to the scene's DialogueManager when
 * TriggerDialogue is called. Start completes that data beforehand, filling in the speaker and
 * switching the close-up camera's object off.
 */
#include "game/core/DialogueTrigger.h"

#include "engine/anim/AnimationController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/core/DialogueManager.h"
#include "game/core/GameManager.h"
#include "game/core/HumanoidBehavior.h"

void DialogueTrigger::Register(engine::Registry& r) {
    r.Component<DialogueTrigger>("DialogueTrigger")
        .Field("isPlayer", &DialogueTrigger::isPlayer)
        .Field("dialogues", &DialogueTrigger::dialogues)
        .Op("TriggerDialogue", &DialogueTrigger::TriggerDialogue);
}

void DialogueTrigger::Start() {
    // A speaker already set in the scene is kept; the player is looked up only when Human is
    // empty, and it stays empty if there is no GameManager or Player.
    if (isPlayer && !dialogues.Human)
        if (Lume::GameManager* gm = Lume::GameManager::Instance(); gm && gm->Player)
            dialogues.Human = gm->Player->gameObject()->GetComponent<Lume::HumanoidBehavior>();
    if (dialogues.Focus) dialogues.Focus->gameObject()->SetActive(false);
}

void DialogueTrigger::TriggerDialogue() {
    Lume::DialogueManager* manager = Lume::DialogueManager::Instance();
    if (!manager) {
        engine::Log::Errorf("DialogueTrigger on {}: no DialogueManager", gameObject()->Path());
        return;
    }
    manager->StartDialogue(dialogues);
}
