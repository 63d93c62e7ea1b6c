// Runs the gameplay scene's dialogues: opens the dialogue box, blends the camera into the speaker's
// close-up, types each line one character per frame (starting the line's action and list), and on the
// last "next" returns the speaker to its default action, blends back and runs the end list.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Dialogues.h"
#include "game/core/SceneSingleton.h"

namespace engine {
class Image;
class Registry;
class TextField;
class Tween;
class VirtualCamera;
}  // namespace engine

namespace Lume {

class HumanoidBehavior;
class UIManager;

class DialogueManager : public engine::Behaviour, public SceneSingleton<DialogueManager> {
  public:
    static void Register(engine::Registry& registry);

    bool InitFromGameManager = true;
    engine::Ref<engine::TextField> nameText;
    engine::Ref<engine::TextField> dialogueText;
    engine::Ref<engine::Image> m_CharacterImage;
    engine::Ref<engine::Tween> DialogueBox;
    std::vector<Dialogue> AllDialogues;  ///< the queue, front first
    bool isDialoging = false;
    engine::Ref<engine::VirtualCamera> Focus;
    engine::Ref<UIManager> UI;
    float filedOfView = 0;
    bool defaultState = false;
    engine::Ref<HumanoidBehavior> m_Character;
    Dialogues currentDialogue;
    engine::CameraBlend BlendModeStart;
    engine::CameraBlend BlendModeEnd;

    void Awake() override;
    void Start() override;

    void Init();
    void StartDialogue(const Dialogues& dialogues);
    void DisplayNextSentence();
    void EndDialogue();
    void Dialoging(bool IsDialoging);

  private:
    engine::Routine TypeSentence(std::string sentence);
    static void BlendModeChange(const engine::CameraBlend& blend);

    engine::RoutineId typing_ = 0;
};

}  // namespace Lume
