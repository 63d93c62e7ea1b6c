/*
 * Runs one picture tile: setObj fills it with a word, and a tap compares the word's letter with
 * the current one in GameParent. A match passes the word to the game to animate; a mismatch puts a
 * copy of the cross over the tile and schedules its removal. Until setObj has supplied the game,
 * taps do nothing.
 */
#include "game/minigames/LetterTileBehaviour.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/minigames/GameParent.h"
#include "game/minigames/ScrambleTheChoiceScript.h"

namespace {
constexpr float kCrossSeconds = 1.5f;
}

void LetterTileBehaviour::setObj(ScrambleTheChoiceScript* game, const ObjectWord& a) {
    // The tile keeps its own copy of the word, which later taps report from.
    obj = a;
    parent = game;
    gameObject()->SetName(a.objectName + " button");
    alphabet = a.alphabet;
    if (auto* image = GetComponent<engine::Image>()) image->sprite = a.objectImage;
}

void LetterTileBehaviour::onTileClicked() {
    if (!parent) return;
    // The whole string must equal the current letter: at B, "B" matches but "b" and "Ball" do not.
    if (alphabet == std::string(1, GameParent::changeAlphabet())) {
        engine::Log::Infof("Right picture: {}", obj.objectName);
        parent->AnimationTrigger(obj);
        parent->playSound(true, obj.correctAnswer.Get());
    } else {
        engine::Log::Infof("Wrong picture: {}", obj.objectName);
        CreateWrongIcon();
        parent->playSound(false, obj.correctAnswer.Get());
    }
}

// A second wrong tap while the cross shows replaces it, so only one cross is ever over the tile.
void LetterTileBehaviour::CreateWrongIcon() {
    if (!wrongImage) return;
    DestroyWrongIcon();
    // Without this the first cross's timer would remove the second early: with taps at 0 and 1 s,
    // at 1.5 s instead of 2.5 s.
    CancelInvoke("DestroyWrongIcon");
    engine::GameObject* cross = engine::Resources::Instantiate(wrongImage->gameObject(), transform()->Position(),
                                                               transform()->Rotation(), transform());
    // Lets wrongImage itself stay inactive in the scene while its copy shows.
    cross->SetActive(true);
    child = cross;
    Invoke("DestroyWrongIcon", kCrossSeconds);
}

void LetterTileBehaviour::DestroyWrongIcon() {
    // Also runs when no cross is up, and then only clears the reference.
    if (child) engine::Object::Destroy(child.Get());
    child = {};
}

void LetterTileBehaviour::Register(engine::Registry& r) {
    r.Component<LetterTileBehaviour>("LetterTileBehaviour")
        .Field("wrongImage", &LetterTileBehaviour::wrongImage)
        .Field("alphabet", &LetterTileBehaviour::alphabet, engine::kRuntime)
        .Field("child", &LetterTileBehaviour::child, engine::kRuntime)
        .Field("obj", &LetterTileBehaviour::obj, engine::kRuntime)
        .Field("parent", &LetterTileBehaviour::parent, engine::kRuntime)
        .Op("onTileClicked", &LetterTileBehaviour::onTileClicked)
        .Op("CreateWrongIcon", &LetterTileBehaviour::CreateWrongIcon)
        .Op("DestroyWrongIcon", &LetterTileBehaviour::DestroyWrongIcon);
}
