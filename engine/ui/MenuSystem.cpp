/*
 * Once a frame, Tick updates the menu list, finds the menu shown last and turns key and gamepad
 * presses into a back event, a focus move, a slider change or a button press. List order is
 * stacking order: Add appends, NoteShown moves menus that came into view to the end, and Top
 * searches from the end. Focus is a pair, the control and the menu it was chosen for, and counts
 * only while that menu is on top and still offers the control.
 */
#include "engine/ui/MenuSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

constexpr float kSliderStep = 0.1f;  ///< of a slider's range per press

Vector2 CenterOf(const Selectable& control) {
    const Vector3 c = UIRect::WorldCenterOf(*control.transform());
    return {c.x, c.y};
}

// The menu a control belongs to: the nearest one above it.
const Menu* OwnerOf(const Selectable& control) {
    // The walk starts at the control's own object, so a Menu on that same object owns it.
    for (const Transform* t = control.transform(); t; t = t->Parent())
        if (const Menu* menu = t->GetComponent<Menu>()) return menu;
    return nullptr;
}

// A closed dialogue box stays active at scale 0: it is not shown.
bool Shown(const Menu& menu) {
    const Vector3 scale = menu.transform()->LossyScale();
    return menu.IsActiveAndEnabled() && std::abs(scale.x) > 0.01f && std::abs(scale.y) > 0.01f;
}

}  // namespace

// Order 110: after the UI's pointer pass (100), so a click and a key in the same frame both count.
MenuSystem::MenuSystem(World& world) {
    world.AddPhase(FrameWork::MenuKeys, [this] { Tick(); });
}

MenuSystem& MenuSystem::Get() {
    return World::Current().Service<MenuSystem>();
}

void MenuSystem::Add(Menu* menu) {
    // Removing first keeps one entry per menu and sends a menu added again to the end.
    Remove(menu);
    // A menu enabled at scale 0 is stored as not shown, so NoteShown still moves it to the end
    // when it grows.
    menus_.push_back({menu, Shown(*menu)});
}

void MenuSystem::Remove(Menu* menu) {
    std::erase_if(menus_, [&](const Entry& e) { return !e.menu || e.menu.Get() == menu; });
}

Menu* MenuSystem::Top() const {
    for (auto it = menus_.rbegin(); it != menus_.rend(); ++it)
        if (Menu* menu = it->menu.Get(); menu && Shown(*menu)) return menu;
    return nullptr;
}

void MenuSystem::NoteShown() {
    // Expired entries go first because the loop below dereferences each menu.
    std::erase_if(menus_, [](const Entry& e) { return !e.menu; });
    // Collected apart so that menus opening in the same frame keep their order: if A and B of A,
    // B, C open, the list becomes C, A, B.
    std::vector<Entry> opened;
    for (auto it = menus_.begin(); it != menus_.end();) {
        const bool shown = Shown(*it->menu);
        if (shown && !it->shown) {
            opened.push_back({it->menu, true});
            it = menus_.erase(it);
            continue;
        }
        // Storing false for a hidden menu lets its next opening count as a new one.
        it->shown = shown;
        ++it;
    }
    menus_.insert(menus_.end(), opened.begin(), opened.end());
}

Selectable* MenuSystem::Focused() const {
    const Menu* top = Top();
    Selectable* focus = focus_.Get();
    if (!top || !top->navigable || focusMenu_.Get() != top || !focus) return nullptr;
    const std::vector<Selectable*> controls = Controls(*top);
    return std::find(controls.begin(), controls.end(), focus) != controls.end() ? focus : nullptr;
}

void MenuSystem::Focus(Selectable* control) {
    focus_ = control;
    focusMenu_ = Top();
}

std::vector<Selectable*> MenuSystem::Controls(const Menu& menu) {
    std::vector<Selectable*> controls;
    // The owner test leaves out controls of a menu nested inside this one.
    for (Selectable* c : menu.gameObject()->GetComponentsInChildren<Selectable>())
        if (c->IsInteractable() && c->GetComponent<UIRect>() && OwnerOf(*c) == &menu) controls.push_back(c);
    return controls;
}

// The control ahead in the direction, preferring those straight ahead over those off to the side.
Selectable* MenuSystem::Neighbour(const std::vector<Selectable*>& controls, Vector2 direction) const {
    const Vector2 from = CenterOf(*focus_);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* c : controls) {
        const Vector2 d = CenterOf(*c) - from;
        const float ahead = d.x * direction.x + d.y * direction.y;
        if (c == focus_.Get() || ahead <= 1) continue;
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        // Distance to the side costs double. Going right, a control 100 ahead scores 100, while
        // one 60 ahead and 30 aside scores 60 + 60 = 120 and loses.
        const float score = ahead + 2 * aside;
        if (!best || score < bestScore) best = c, bestScore = score;
    }
    return best;
}

void MenuSystem::Press(Selectable& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) button->Press();
}

void MenuSystem::Tick() {
    NoteShown();
    // Pointer presses hide the frame before keys are read, so a key used in the same frame shows
    // it again.
    if (Input::GetMouseButtonDown(0)) shown_ = false;
    for (int i = 0; i < Input::TouchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) shown_ = false;
    Menu* top = Top();
    if (!top) return;
    if (Input::GetButtonDown("Cancel") || Input::GetKeyDown("Escape")) {
        shown_ = true;
        top->onBack.Invoke();  // it may close this menu and show another: the rest waits for next frame
        return;
    }
    if (!top->navigable) return;
    const std::vector<Selectable*> controls = Controls(*top);
    if (controls.empty()) return;
    // Focus is chosen anew when another menu is on top, or when the focused control is destroyed
    // or no longer usable.
    if (focusMenu_.Get() != top ||
        std::find(controls.begin(), controls.end(), focus_.Get()) == controls.end()) {
        Selectable* first = top->firstSelected.Get();
        focus_ =
            std::find(controls.begin(), controls.end(), first) != controls.end() ? first : controls.front();
        focusMenu_ = top;
    }
    // Opposite directions pressed together cancel to 0.
    const Vector2 direction{
        static_cast<float>(Input::GetButtonDown("UiRight") - Input::GetButtonDown("UiLeft")),
        static_cast<float>(Input::GetButtonDown("UiUp") - Input::GetButtonDown("UiDown"))};
    auto* slider = dynamic_cast<Slider*>(focus_.Get());
    if (slider && direction.x != 0) {
        const float range = slider->maxValue - slider->minValue;
        // A whole-number slider moves by at least 1: a range of 3 gives 0.3, which rounds to 0 and
        // is raised to 1, while a range of 50 gives 5.
        const float step =
            slider->wholeNumbers ? std::max(1.0f, std::round(range * kSliderStep)) : range * kSliderStep;
        slider->SetValue(slider->Value() + direction.x * step);
        shown_ = true;
    } else if (direction != Vector2::Zero()) {
        if (Selectable* next = Neighbour(controls, direction)) focus_ = next;
        shown_ = true;
    }
    if (Input::GetKeyDown("Tab")) {
        const auto at = std::find(controls.begin(), controls.end(), focus_.Get()) - controls.begin();
        const auto count = static_cast<ptrdiff_t>(controls.size());
        // Adding count - 1 before the modulo is one step back without going negative: from index 0
        // of 3, (0 + 2) % 3 is 2.
        const ptrdiff_t step = Input::GetKey("Left Shift") || Input::GetKey("Right Shift") ? count - 1 : 1;
        focus_ = controls[static_cast<size_t>((at + step) % count)];
        shown_ = true;
    }
    // Read last, so a direction or Tab in the same frame moves the focus before the press.
    if (Input::GetButtonDown("Submit")) {
        shown_ = true;
        Press(*focus_);
    }
}

}  // namespace engine
