/*
 * Steps through the dot pictures and reacts to what their DotParents report. Start finds its parts
 * by position (child 0 holds the hidden image, child 1 the lines), gives each picture an id and
 * shows one through InitAlphabets. The next and previous buttons change level_parent_index and go
 * through ShowPicture, which clears what the last picture left behind. A DotParent calls back for
 * the sounds and, at the end, correctAnswer, which reveals the image and schedules congrats. The
 * letter index and OnComplete of GameParent play no part in the stepping.
 */
#include "game/minigames/DotSequenceManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/minigames/ClearImageBehaviour.h"
#include "game/minigames/CongratzUIButtonGroup.h"
#include "game/minigames/DotParent.h"
#include "game/minigames/GameHelpers.h"

namespace {
// Stands in for the count when levelParent is unset or holds no picture, so that the remainder in
// OnNextButtonClick never divides by zero.
constexpr int kPictures = 10;
constexpr float kCongratsDelay = 0.5f;

engine::Transform* Child(const engine::Component& c, int index) {
    return c.transform()->GetChild(index);
}
}  // namespace

// InitAlphabets uses `image` and compares the pictures' ids, so both have to be set before it is
// called at the end. The line parent is handed out here too, since a DotParent has no other source
// for it in this game.
void DotSequenceManager::Start() {
    source = GetComponent<engine::AudioSource>();
    if (engine::Transform* first = Child(*this, 0)) image = first->gameObject()->GetComponent<ClearImageBehaviour>();
    if (!image) engine::Log::Warningf("{}: the first child holds no ClearImageBehaviour", gameObject()->Path());
    ShowBackground();
    engine::Transform* lines = Child(*this, 1);
    if (levelParent) {
        int k = 0;
        for (engine::Transform* picture : levelParent->Children())
            if (auto* group = picture->gameObject()->GetComponent<DotParent>()) {
                // The number goes up for pictures alone, just as PictureCount counts them, so the
                // ids run from 0 to one less than that count.
                group->parentList_id = k++;
                group->setLineParent(lines);
                // A manager already set on the picture is kept.
                if (!group->parent) group->parent = this;
            }
    }
    Lume::PlayOnce(source, introSound);
    InitAlphabets();
}

// The pictures are the children of levelParent with a DotParent (it may hold other objects, such as the
// line template).
int DotSequenceManager::PictureCount() const {
    int count = 0;
    if (levelParent)
        for (engine::Transform* child : levelParent->Children()) count += child->gameObject()->GetComponent<DotParent>() != nullptr;
    return count > 0 ? count : kPictures;
}

void DotSequenceManager::ShowBackground() {
    // Returning here also keeps the remainder below from dividing by zero.
    if (backgroundList.empty()) {
        engine::Log::Warningf("{}: backgroundList is empty; the background stays as it is", gameObject()->Path());
        return;
    }
    // bgIndex goes on growing and the remainder wraps it: with three backgrounds, a bgIndex of 4
    // shows entry 1.
    if (auto* background = GetComponent<engine::Image>())
        background->sprite = backgroundList[static_cast<size_t>(bgIndex) % backgroundList.size()];
    ++bgIndex;
}

void DotSequenceManager::InitAlphabets() {
    ShowBackground();
    if (image) {
        // One index picks both the image and the dots, so clearImageList has to follow the order
        // of the pictures under levelParent.
        image->changeImage(level_parent_index);
        image->setClear();
    }
    if (!levelParent) {
        engine::Log::Warningf("{}: DotSequenceManager has no levelParent", gameObject()->Path());
        return;
    }
    // All hidden first, so that the picture shown is shown afresh even when it already was.
    std::vector<DotParent*> groups;
    for (engine::Transform* child : levelParent->Children())
        if (auto* group = child->gameObject()->GetComponent<DotParent>()) groups.push_back(group);
    for (DotParent* group : groups) group->gameObject()->SetActive(false);
    for (DotParent* group : groups)
        if (group->parentList_id == level_parent_index) group->gameObject()->SetActive(true);
    engine::Log::Infof("Dot picture: {}", level_parent_index + 1);
}

void DotSequenceManager::OnNextButtonClick() {
    level_parent_index = (level_parent_index + 1) % PictureCount();
    ShowPicture();
}

void DotSequenceManager::OnPrevButtonClick() {
    // A plain remainder would not do for stepping back, as -1 % 10 is -1 in C++. With ten
    // pictures, 0 goes to 9.
    level_parent_index = level_parent_index <= 0 ? PictureCount() - 1 : level_parent_index - 1;
    ShowPicture();
}

void DotSequenceManager::ShowPicture() {
    if (congratzUI) congratzUI->OnActivatingUI(false);
    // For half a second after a finish congrats is still pending and would lay the overlay over
    // the new picture. The name has to match the one correctAnswer gives to Invoke.
    CancelInvoke("congrats");
    // The lines hang under child 1 and not under their picture, so hiding the picture would leave
    // them on the screen.
    if (engine::Transform* lines = Child(*this, 1))
        for (engine::Transform* line : lines->Children()) engine::Object::Destroy(line->gameObject());
    InitAlphabets();
}

void DotSequenceManager::correctAnswer() {
    engine::Log::Infof("Dot picture finished: {}", level_parent_index + 1);
    if (image) image->setVisible();
    playSound(true);
    Invoke("congrats", kCongratsDelay);
}

void DotSequenceManager::congrats() {
    if (congratzUI) congratzUI->OnActivatingUI(true);
}

void DotSequenceManager::playSound(bool a) {
    Lume::PlayOnce(source, a ? correctSound : wrongSound);
}

void DotSequenceManager::PlayDotSound() {
    Lume::PlayOnce(source, dotSound);
}

void DotSequenceManager::Register(engine::Registry& r) {
    r.Component<DotSequenceManager, GameParent>("DotSequenceManager")
        .Field("clearImage", &DotSequenceManager::clearImage)
        .Field("introSound", &DotSequenceManager::introSound)
        .Field("correctSound", &DotSequenceManager::correctSound)
        .Field("wrongSound", &DotSequenceManager::wrongSound)
        .Field("dotSound", &DotSequenceManager::dotSound)
        .Field("levelParent", &DotSequenceManager::levelParent)
        .Field("congratzUI", &DotSequenceManager::congratzUI)
        .Field("backgroundList", &DotSequenceManager::backgroundList)
        .Property<int>(
            "level_parent_index", [](const DotSequenceManager&) { return level_parent_index; }, nullptr,
            engine::kRuntime)
        .Field("bgIndex", &DotSequenceManager::bgIndex)
        .Field("source", &DotSequenceManager::source, engine::kRuntime)
        .Field("image", &DotSequenceManager::image, engine::kRuntime)
        .Op("correctAnswer", &DotSequenceManager::correctAnswer)
        .Op("congrats", &DotSequenceManager::congrats)
        .Op("playSound", &DotSequenceManager::playSound);
}
