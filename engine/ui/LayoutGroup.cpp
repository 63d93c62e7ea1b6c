/*
 * Computes where a layout group's children go. Arrange collects the children that take part with
 * their sizes, takes the padding off the area and hands both to the subclass's Place. Place
 * measures the whole block, positions it with BlockOrigin and writes each child's rectangle. Since
 * y points up, vertical lines and grid rows start at the block's top edge and work down.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Each axis is overridden separately: a preferred width of 50 with a height of -1 gives 50 by the
// child's own height. Zero counts as a preferred size.
Vector2 PreferredSize(const UIRect& rect, const LayoutElement* element, const Rect& parent) {
    Vector2 size = rect.LocalRectIn(parent).Size();
    if (element && element->Enabled() && element->preferredWidth >= 0) size.x = element->preferredWidth;
    if (element && element->Enabled() && element->preferredHeight >= 0) size.y = element->preferredHeight;
    return size;
}

}  // namespace

void LayoutGroup::Arrange(const Rect& area) {
    std::vector<Item> items;
    for (Transform* child : transform()->Children()) {
        GameObject* object = child->gameObject();
        auto* rect = object->GetComponent<UIRect>();
        const auto* element = object->GetComponent<LayoutElement>();
        // A disabled LayoutElement is treated as absent, so its ignoreLayout has no effect.
        if (!object->ActiveSelf() || !rect || (element && element->Enabled() && element->ignoreLayout))
            continue;
        items.push_back({rect, PreferredSize(*rect, element, area)});
    }
    // The origin moves by the left and bottom padding; the right and top padding only reduce the
    // size.
    const Rect content{area.x + padding.left, area.y + padding.bottom,
                       area.width - padding.left - padding.right, area.height - padding.top - padding.bottom};
    Place(items, content, area);
}

Vector2 LayoutGroup::BlockOrigin(Vector2 size, const Rect& content) const {
    // A block 60 wide in content 100 wide leaves 40 free, so a fraction of 0.5 puts it 20 from the
    // left. A block larger than the content makes this negative and sticks out on the side away
    // from its alignment.
    const Vector2 fraction = AlignmentFraction(childAlignment);
    return {content.x + (content.width - size.x) * fraction.x,
            content.y + (content.height - size.y) * fraction.y};
}

void LinearLayoutGroup::Place(const std::vector<Item>& items, const Rect& content, const Rect& own) {
    Vector2 block;
    for (const Item& item : items) {
        if (horizontal_) {
            block.x += item.size.x;
            block.y = std::max(block.y, item.size.y);
        } else {
            block.x = std::max(block.x, item.size.x);
            block.y += item.size.y;
        }
    }
    // Three items have two gaps. Taking at least 1 keeps the unsigned subtraction from wrapping
    // round when there are no items.
    const float gaps = spacing * static_cast<float>(std::max<size_t>(items.size(), 1) - 1);
    (horizontal_ ? block.x : block.y) += gaps;
    const Vector2 origin = BlockOrigin(block, content);
    const Vector2 fraction = AlignmentFraction(childAlignment);
    // The cursor is the next child's left edge in a row, but its top edge in a column.
    float cursor = horizontal_ ? origin.x : origin.y + block.y;
    for (const Item& item : items) {
        Rect area{0, 0, item.size.x, item.size.y};
        if (horizontal_) {
            area.x = cursor;
            area.y = origin.y + (block.y - item.size.y) * fraction.y;
            cursor += item.size.x + spacing;
        } else {
            area.x = origin.x + (block.x - item.size.x) * fraction.x;
            area.y = cursor - item.size.y;
            cursor -= item.size.y + spacing;
        }
        item.rect->SetRectInParent(area, own);
    }
}

void GridLayoutGroup::Place(const std::vector<Item>& items, const Rect& content, const Rect& own) {
    // An empty list would give the clamp below an upper bound of 0 under its lower bound of 1,
    // which std::clamp does not allow.
    if (items.empty()) return;
    const float pitchX = cellSize.x + spacing.x;
    int perRow = columns;
    // The last cell needs no gap after it, hence the added spacing: width 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3.
    if (perRow <= 0)
        perRow = pitchX > 0 ? FloorToInt((content.width + spacing.x) / pitchX) : 1;
    // Capped at the item count, so that a single short row is aligned by its real width.
    perRow = std::clamp(perRow, 1, static_cast<int>(items.size()));
    // Rounds up: 7 items at 3 per row give 9 / 3 = 3 rows.
    const int rows = (static_cast<int>(items.size()) + perRow - 1) / perRow;
    const Vector2 block{perRow * cellSize.x + (perRow - 1) * spacing.x,
                        rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 origin = BlockOrigin(block, content);
    for (size_t i = 0; i < items.size(); ++i) {
        const int column = static_cast<int>(i) % perRow;
        const int row = static_cast<int>(i) / perRow;
        const float x = origin.x + column * pitchX;
        const float top = origin.y + block.y - row * (cellSize.y + spacing.y);
        items[i].rect->SetRectInParent({x, top - cellSize.y, cellSize.x, cellSize.y}, own);
    }
}

void LayoutGroup::Register(Registry& r) {
    r.Record<UIPadding>("UIPadding")
        .Field("left", &UIPadding::left)
        .Field("right", &UIPadding::right)
        .Field("top", &UIPadding::top)
        .Field("bottom", &UIPadding::bottom);
    r.Abstract<LayoutGroup, Behaviour>("LayoutGroup", TypeKind::Component)
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment);
    r.Abstract<LinearLayoutGroup, LayoutGroup>("LinearLayoutGroup", TypeKind::Component)
        .Field("spacing", &LinearLayoutGroup::spacing);
    // Rows and columns add no fields of their own, as they differ only in the flag their
    // constructors pass.
    r.Component<HorizontalLayoutGroup, LinearLayoutGroup>("HorizontalLayoutGroup");
    r.Component<VerticalLayoutGroup, LinearLayoutGroup>("VerticalLayoutGroup");
    r.Component<GridLayoutGroup, LayoutGroup>("GridLayoutGroup")
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("columns", &GridLayoutGroup::columns);
}

}  // namespace engine
