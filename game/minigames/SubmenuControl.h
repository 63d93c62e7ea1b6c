// The submenu scene: the title buttons of one list (read, write or patterns, as the top menu chose),
// copied from a button template at run time, each opening the game its title names. Entering it starts
// every game again at A.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/minigames/SubmenuTitle.h"

namespace engine {
class Button;
class Registry;
}  // namespace engine

class SubmenuControl : public engine::Behaviour {
  public:
    static void Register(engine::Registry& registry);

    enum class SubMenuType { none = 0, LearntoRead = 1, LearntoWrite = 2, Pattern = 3 };

    static inline SubMenuType menuType = SubMenuType::LearntoRead;
    /// The chosen menu entry's title, set with menuType.
    static inline std::string gotoScene;

    engine::Ref<engine::Button> submenuButton;  ///< copied once per title
    std::vector<std::string> LearntoRead;
    std::vector<std::string> LearntoWrite;
    std::vector<std::string> Pattern;
    /// The scene and picture of each title of the three lists.
    std::vector<SubmenuTitle> titleScenes;

    /// The top menu's choice.
    static void Choose(SubMenuType type, std::string title);

    /// One copy of submenuButton per title, in order.
    void ButtonCloning(const std::vector<std::string>& buttonName);
    /// This object's share of the screen's width, in pixels.
    float getWidth() const;
    /// The title at `index` of the list menuType shows; empty when there is none.
    std::string TitleOf(int index) const;
    /// The entry of a title, or nullptr.
    const SubmenuTitle* Find(const std::string& title) const;
    /// Loads the scene before this one in the build.
    void BackToScene();

    void Start() override;
    void Update() override;

  private:
    const std::vector<std::string>* Shown() const;
};
