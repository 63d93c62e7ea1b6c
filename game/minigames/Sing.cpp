/*
 * Provides the one PuzzleGame shared by the whole program. gm() returns the kept reference and
 * calls SetUp only when that is empty; SetUp takes the first instance found, destroys the others
 * and makes one if there is none.
 */
#include "game/minigames/Sing.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Resources.h"
#include "game/minigames/PuzzleGame.h"

PuzzleGame* Sing::gm() {
    if (!_gm) _gm = SetUp();
    return _gm.Get();
}

PuzzleGame* Sing::SetUp() {
    PuzzleGame* chosen = nullptr;
    for (PuzzleGame* found : engine::FindObjectsOfType<PuzzleGame>()) {
        if (!chosen) chosen = found;
        // An extra one beside the chosen one goes alone: its object is the chosen one's.
        else if (found->gameObject() == chosen->gameObject())
            engine::Object::Destroy(found);
        else
            engine::Object::Destroy(found->gameObject());
    }
    // The template is tried first; if it is missing or its copy has no PuzzleGame, a bare object
    // is created instead.
    if (!chosen)
        if (const engine::Template* original = engine::Resources::Load("PuzzleGame"))
            if (engine::GameObject* copy = engine::Resources::Instantiate(original))
                chosen = copy->GetComponent<PuzzleGame>();
    if (!chosen) chosen = engine::GameObject::Create("PuzzleGame")->AddComponent<PuzzleGame>();
    chosen->gameObject()->SetName("PuzzleGame");
    engine::World::Current().DontDestroyOnLoad(chosen->gameObject());
    return chosen;
}
