// Layout groups place the children of their object in a row, a column or a grid, inside the object's
// rectangle less its padding, each time the UI lays out (before pointers are handled and before drawing).
// Children take part when they are active and have a UIRect, unless a LayoutElement leaves them out;
// their sizes come from their LayoutElement's preferred size, else from their own rectangle.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Alignment.h"

namespace engine {

class Registry;
class UIRect;

/// Canvas units kept free inside a layout group's rectangle.
struct UIPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public Behaviour {
  public:
    static void Register(Registry& registry);

    UIPadding padding;
    /// Where the children's block sits when it is smaller than the free area.
    Alignment childAlignment = Alignment::UpperLeft;

    /// Places the children now inside `area`, this object's rectangle.
    void Arrange(const Rect& area);

  protected:
    struct Item {
        UIRect* rect;
        Vector2 size;
    };
    /// Gives each item its area (in this object's space, whose rectangle is `own`) inside `content`.
    virtual void Place(const std::vector<Item>& items, const Rect& content, const Rect& own) = 0;
    /// Where a block of `size` sits inside `content` under the child alignment: its minimum corner.
    Vector2 BlockOrigin(Vector2 size, const Rect& content) const;
};

/// Children one after another from left to right (horizontal) or top to bottom (vertical), each aligned
/// across the line by the child alignment.
class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;

  protected:
    explicit LinearLayoutGroup(bool horizontal) : horizontal_(horizontal) {}
    void Place(const std::vector<Item>& items, const Rect& content, const Rect& own) override;

  private:
    bool horizontal_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(true) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(false) {}
};

/// Children in cells of one size, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    /// Cells per row; 0 or less: as many as fit the width.
    int columns = 0;

  protected:
    void Place(const std::vector<Item>& items, const Rect& content, const Rect& own) override;
};

}  // namespace engine
