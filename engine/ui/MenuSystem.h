// The menus of a world in the order they were shown (enabled, or grown from nothing like a dialogue box
// opening), and the keyboard and gamepad focus of the one shown last (see Menu.h). It reads the virtual
// buttons "UiUp", "UiDown", "UiLeft", "UiRight", "Submit" and "Cancel", the key "Tab" and the key "Escape"
// (for input scripts) after the UI's pointer pass. The focus frame is drawn from the start, so that the first
// press of Enter or a pad's A goes to a control the player can see; a pointer press hides it until a menu
// key or button is used again.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine {

class Menu;
class Selectable;

class MenuSystem : public WorldService {
  public:
    explicit MenuSystem(World& world);
    static MenuSystem& Get();

    void Add(Menu* menu);
    void Remove(Menu* menu);
    /// The menu shown last that is still shown, or nullptr.
    Menu* Top() const;
    /// The focused control of the top menu, or nullptr.
    Selectable* Focused() const;
    /// Whether the focus frame is drawn: no pointer was pressed yet, or keys or a gamepad moved or used
    /// the focus since the last pointer press.
    bool FocusShown() const { return shown_ && Focused(); }
    void Focus(Selectable* control);

  private:
    void Tick();
    /// The controls of a menu that can be used now, in the order of its tree.
    static std::vector<Selectable*> Controls(const Menu& menu);
    /// The nearest control from the focused one in a screen direction.
    Selectable* Neighbour(const std::vector<Selectable*>& controls, Vector2 direction) const;
    void Press(Selectable& control);

    struct Entry {
        Ref<Menu> menu;
        bool shown = false;  ///< as last seen
    };
    /// Moves the menus that have come into view since the last frame to the end.
    void NoteShown();

    std::vector<Entry> menus_;
    Ref<Menu> focusMenu_;
    Ref<Selectable> focus_;
    bool shown_ = true;
};

}  // namespace engine
