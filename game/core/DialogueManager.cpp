/*
 * Plays one dialogue at a time. StartDialogue takes over its settings and lines and opens the box,
 * each DisplayNextSentence takes one line off the front of AllDialogues, and a call with none left
 * closes the dialogue through EndDialogue. Dialoging switches the camera, HUD and box together,
 * both ways. isDialoging gates advancing, and typing_ holds the routine writing the current line
 * so that the next can replace it. Init has to run before the first dialogue, as it sets UI and
 * empties the line list.
 */
#include "game/core/DialogueManager.h"

#include <algorithm>

#include "engine/anim/Face.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Narration.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextField.h"
#include "game/core/ActionTrigger.h"
#include "game/core/HumanoidBehavior.h"
#include "game/core/ServiceRegistration.h"
#include "game/core/SpokenLines.h"
#include "game/core/UIManager.h"
#include "game/player/CameraManager.h"

namespace Lume {

namespace {

constexpr int kFocusPriority = 20;

// Bytes of the UTF-8 character starting at text[i] (1 for a stray continuation byte).
size_t CharacterLength(const std::string& text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte decides: 0xC3 gives 2, 0xE2 gives 3, and a continuation byte such as 0xA9 lies
    // below 0xC0 and gives 1.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A character cut off at the end of the text is held to the bytes left, so a caller's index
    // cannot pass the end.
    return std::min(length, text.size() - i);
}

constexpr float kSecondsPerCharacter = 0.065f;  // about how long a line takes to say, without its voice

// The speaker's mouth moves for as long as the line's voice lasts, or would last.
void Talk(HumanoidBehavior* speaker, const std::string& sentence) {
    if (!speaker) return;
    auto* face = speaker->gameObject()->GetComponentInChildren<engine::Face>();
    if (!face) return;
    const engine::AudioClip* voice =
        engine::Narration::Enabled() ? engine::Narration::Get().Clip(game::SpeakerName(speaker), sentence) : nullptr;
    const auto characters = static_cast<float>(engine::SpokenText(sentence).size());
    // Without a clip the time is estimated: a spoken text of size 40 gives 40 * 0.065 = 2.6 s.
    face->Talk(voice ? voice->Length() : characters * kSecondsPerCharacter);
}

}  // namespace

void DialogueManager::Register(engine::Registry& r) {
    r.Component<DialogueManager>("Lume.DialogueManager")
        .Field("InitFromGameManager", &DialogueManager::InitFromGameManager)
        .Field("nameText", &DialogueManager::nameText)
        .Field("dialogueText", &DialogueManager::dialogueText)
        .Field("m_CharacterImage", &DialogueManager::m_CharacterImage)
        .Field("DialogueBox", &DialogueManager::DialogueBox)
        .Field("AllDialogues", &DialogueManager::AllDialogues, engine::kRuntime)
        .Field("isDialoging", &DialogueManager::isDialoging, engine::kRuntime)
        .Field("Focus", &DialogueManager::Focus, engine::kRuntime)
        .Field("UI", &DialogueManager::UI, engine::kRuntime)
        .Field("filedOfView", &DialogueManager::filedOfView, engine::kRuntime)
        .Field("defaultState", &DialogueManager::defaultState, engine::kRuntime)
        .Field("m_Character", &DialogueManager::m_Character, engine::kRuntime)
        .Field("currentDialogue", &DialogueManager::currentDialogue, engine::kRuntime)
        .Field("BlendModeStart", &DialogueManager::BlendModeStart, engine::kRuntime)
        .Field("BlendModeEnd", &DialogueManager::BlendModeEnd, engine::kRuntime)
        .Op("Init", &DialogueManager::Init)
        .Op("DisplayNextSentence", &DialogueManager::DisplayNextSentence)
        .Op("EndDialogue", &DialogueManager::EndDialogue)
        .Op("Dialoging", &DialogueManager::Dialoging);
}

void DialogueManager::Awake() {
    RegisterInstance(this);
    AddStartup(this);
}

void DialogueManager::Start() {
    // With InitFromGameManager set, Init is left to another caller.
    if (!InitFromGameManager) Init();
}

void DialogueManager::Init() {
    AllDialogues.clear();
    UI = UIManager::Instance();
    if (DialogueBox) engine::Tween::Restart(*DialogueBox->gameObject(), "IsClose");
}

void DialogueManager::StartDialogue(const Dialogues& dialogues) {
    // Refused before any state changes, so a dialogue already open carries on undisturbed.
    if (!dialogues.Focus) {
        engine::Log::Error("There is No Focus For Dialogue");
        return;
    }
    BlendModeStart = dialogues.BlendModeStart;
    BlendModeEnd = dialogues.BlendModeEnd;
    m_Character = dialogues.Human;
    if (engine::Image* portrait = m_CharacterImage.Get()) {
        // A dialogue without a picture hides the portrait, so the previous speaker's does not stay
        // on show.
        portrait->gameObject()->SetActive(static_cast<bool>(dialogues.CharacterImage));
        if (dialogues.CharacterImage) portrait->sprite = dialogues.CharacterImage;
    }
    currentDialogue = dialogues;
    Focus = dialogues.Focus;
    filedOfView = dialogues.FiledOfview;
    defaultState = dialogues.AtEndDefaultState;
    // Focus and filedOfView must be set by now, because this call applies them to the camera. It
    // also sets isDialoging, without which DisplayNextSentence below would return at once.
    Dialoging(true);
    if (nameText) nameText->SetText(m_Character ? m_Character->CharacterName : std::string());
    AllDialogues = dialogues.dialogue;
    BlendModeChange(BlendModeStart);
    DisplayNextSentence();
}

// A press of next while no dialogue is open does nothing, so an end list runs once per dialogue.
void DialogueManager::DisplayNextSentence() {
    if (!isDialoging) return;
    // Tested before a line is taken, so the last line stays up until the next call. With three
    // lines, StartDialogue shows the first, two presses show the others and a third press closes.
    if (AllDialogues.empty()) {
        if (defaultState)
            if (HumanoidBehavior* speaker = m_Character.Get()) speaker->SetDefaultState();
        EndDialogue();
        return;
    }
    // The previous line may still be typing into the same field; left running, it would mix its
    // characters with the new ones.
    StopRoutine(typing_);
    // Copied because the erase destroys the entry, and because the action or list run below may
    // start another dialogue, which replaces AllDialogues.
    const Dialogue line = AllDialogues.front();
    AllDialogues.erase(AllDialogues.begin());
    engine::Narration::Say(game::SpeakerName(m_Character.Get()), line.sentences, true);
    Talk(m_Character.Get(), line.sentences);
    typing_ = StartRoutine(TypeSentence(line.sentences));
    if (ActionTrigger* action = line.Actions.Get()) action->SetAction();
    line.TriggerEvents.Invoke();
}

// The sentence is taken by value since the routine outlives the call that started it, and a
// reference to the caller's local line would dangle.
engine::Routine DialogueManager::TypeSentence(std::string sentence) {
    if (!dialogueText) co_return;
    dialogueText->SetText({});
    for (size_t i = 0; i < sentence.size();) {
        const size_t length = CharacterLength(sentence, i);
        if (!dialogueText) co_return;
        // Adds one whole character per frame, so the field does not show part of a multi-byte
        // character.
        dialogueText->SetText(dialogueText->text + sentence.substr(i, length));
        i += length;
        co_await engine::NextFrame();
    }
}

// The end list may start the next dialogue, which replaces currentDialogue: it runs from a copy.
void DialogueManager::EndDialogue() {
    BlendModeChange(BlendModeEnd);
    // Closing comes before the end list runs, so a dialogue started by that list is not closed
    // again here.
    Dialoging(false);
    const engine::EventList end = currentDialogue.DialogueEndEvent;
    end.Invoke();
}

void DialogueManager::Dialoging(bool IsDialoging) {
    isDialoging = IsDialoging;
    if (engine::VirtualCamera* focus = Focus.Get()) {
        focus->fieldOfView = filedOfView;
        focus->gameObject()->SetActive(IsDialoging);
        focus->priority = IsDialoging ? kFocusPriority : 0;
    }
    if (UIManager* ui = UI.Get()) ui->Focus(IsDialoging);
    if (engine::Tween* box = DialogueBox.Get()) {
        // The box's tween is completed first, so a press in the middle of an opening does not
        // leave two movements competing.
        box->Complete();
        if (IsDialoging)
            engine::Tween::Restart(*box->gameObject(), "IsOpen");
        else
            engine::Tween::PlayBackwards(*box->gameObject(), "IsOpen");
    }
}

void DialogueManager::BlendModeChange(const engine::CameraBlend& blend) {
    // Without a camera rig the blend is skipped silently and the dialogue goes on.
    if (CameraManager* rig = CameraManager::Instance()) rig->BlendModeChange(blend);
}

}  // namespace Lume
