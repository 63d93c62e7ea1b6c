// A choice tile of the picture choice game: a button showing one word's picture. A tap on the tile of a
// word that starts with the current letter shows the word large; any other tap crosses the tile out for
// a moment.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/minigames/ObjectWord.h"

namespace engine {
class GameObject;
class Image;
class Registry;
}  // namespace engine

class ScrambleTheChoiceScript;

class LetterTileBehaviour : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    engine::Ref<engine::Image> wrongImage;  ///< the cross, copied over the tile after a wrong tap
    std::string alphabet;                   ///< the first letter of the tile's word
    engine::Ref<engine::GameObject> child;  ///< the cross shown
    ObjectWord obj;
    engine::Ref<ScrambleTheChoiceScript> parent;

    void setObj(ScrambleTheChoiceScript* game, const ObjectWord& a);
    void onTileClicked();
    void CreateWrongIcon();
    void DestroyWrongIcon();
};
