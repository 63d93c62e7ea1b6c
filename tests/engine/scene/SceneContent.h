// A small content folder for scene tests: a build list with two scenes and a layer, and cards (an ace
// that refers to the king, one that refuses to load, one that refers to itself, one with a field its type
// does not have, and one linked to a card file outside assets/).
#pragma once

#include <filesystem>

#include "tests/TestSupport.h"

namespace test {

class SceneContent : public TempContent {
  public:
    SceneContent() {
        Write("build.yaml", "scenes:\n  - Home\n  - Away\n  - Ghost\nlayers:\n  8: Player\n");
        Write("assets/cards/ace.yaml", "type: Test.Card\ntitle: Ace\nvalue: 11\nnext: {asset: cards/king}\n");
        Write("assets/cards/king.yaml", "type: Test.Card\ntitle: King\nvalue: 10\n");
        Write("assets/cards/bad.yaml", "type: Test.Card\ntitle: Bad\nvalue: -1\n");
        Write("assets/cards/loop.yaml", "type: Test.Card\nnext: {asset: cards/loop}\n");
        Write("assets/cards/odd.yaml", "type: Test.Card\ncolour: red\n");
        std::filesystem::create_symlink(Write("stray-card.yaml", "type: Test.Card\ntitle: Stray\n"),
                                        Dir() + "/assets/cards/linked.yaml");
    }
};

}  // namespace test
