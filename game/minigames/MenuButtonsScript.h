// The learning section's top menu: three buttons open the submenus (read, write, patterns) and three
// open a game each (find the answer, puzzle, quiz). Entering it starts every game again at A.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Registry;
}

class MenuButtonsScript : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    /// Where back (the key or a button) leads; empty: back quits the application.
    std::string backtoScene;

    /// 1 read, 2 write, 3 patterns: the submenu with that list.
    void OnUpperButtonClick(int i);
    /// 4 find the answer, 5 puzzle, 6 quiz.
    void OnLowerButtonClick(int i);
    void BackToScene();

    void Start() override;
    void Update() override;
};
