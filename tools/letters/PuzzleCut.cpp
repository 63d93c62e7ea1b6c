#include "tools/letters/PuzzleCut.h"

#include <algorithm>
#include <cmath>

namespace letters {

namespace {

// Knob size from the smaller side of a cell, and how far its centre sits past the edge.
constexpr float kKnobRadius = 0.16f;
constexpr float kKnobOffset = 0.55f;  // of the radius
constexpr Rgba kOutline{60, 40, 30, 255};
constexpr float kOutlineShare = 0.6f;
constexpr int kOutlineWidth = 2;  // pixels

// `a` towards `b`, keeping `a`'s opacity.
Rgba Mix(Rgba a, Rgba b, float t) {
    const auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * t));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), a.a};
}

class Grid {
  public:
    Grid(int width, int height, int columns, int rows)
        : columns_(columns),
          rows_(rows),
          cellW_(static_cast<float>(width) / columns),
          cellH_(static_cast<float>(height) / rows),
          radius_(kKnobRadius * std::min(cellW_, cellH_)) {}

    float Reach() const { return radius_ * (1 + kKnobOffset) + 2; }
    float CellW() const { return cellW_; }
    float CellH() const { return cellH_; }

    /// The piece a pixel centre belongs to.
    int Owner(float x, float y) const {
        const int c = std::clamp(static_cast<int>(x / cellW_), 0, columns_ - 1);
        const int r = std::clamp(static_cast<int>(y / cellH_), 0, rows_ - 1);
        // The knobs on the cell's four edges may claim the pixel for a neighbour, or for the cell itself
        // where a knob of its own reaches back over the edge.
        if (c > 0 && InKnob(x, y, c, r, -1, 0)) return KnobOwnerVertical(c - 1, r);
        if (c + 1 < columns_ && InKnob(x, y, c, r, 1, 0)) return KnobOwnerVertical(c, r);
        if (r > 0 && InKnob(x, y, c, r, 0, -1)) return KnobOwnerHorizontal(c, r - 1);
        if (r + 1 < rows_ && InKnob(x, y, c, r, 0, 1)) return KnobOwnerHorizontal(c, r);
        return Index(c, r);
    }

  private:
    int Index(int c, int r) const { return r * columns_ + c; }
    // The edge between (c, r) and (c + 1, r), and the one between (c, r) and (c, r + 1): alternating
    // owners give each piece a mix of knobs and holes.
    int KnobOwnerVertical(int c, int r) const { return (c + r) % 2 == 0 ? Index(c, r) : Index(c + 1, r); }
    int KnobOwnerHorizontal(int c, int r) const { return (c + r) % 2 == 1 ? Index(c, r) : Index(c, r + 1); }

    // Whether (x, y) is inside the knob on the edge of cell (c, r) towards (dc, dr).
    bool InKnob(float x, float y, int c, int r, int dc, int dr) const {
        const int nc = c + dc, nr = r + dr;
        const int owner =
            dc != 0 ? KnobOwnerVertical(std::min(c, nc), r) : KnobOwnerHorizontal(c, std::min(r, nr));
        // The knob's centre lies past the edge, inside the cell that does not own it.
        const bool ownedHere = owner == Index(c, r);
        const float sign = ownedHere ? 1.0f : -1.0f;
        float cx = (c + 0.5f) * cellW_, cy = (r + 0.5f) * cellH_;
        if (dc != 0) cx += dc * (cellW_ / 2 + sign * kKnobOffset * radius_);
        if (dr != 0) cy += dr * (cellH_ / 2 + sign * kKnobOffset * radius_);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius_ * radius_;
    }

    int columns_, rows_;
    float cellW_, cellH_, radius_;
};

}  // namespace

std::vector<CutPiece> CutPuzzle(const Picture& picture, int columns, int rows) {
    const Grid grid(picture.Width(), picture.Height(), columns, rows);
    std::vector<int> owners(static_cast<size_t>(picture.Width() * picture.Height()));
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            owners[static_cast<size_t>(y * picture.Width() + x)] = grid.Owner(x + 0.5f, y + 0.5f);
    const auto owner = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return -1;
        return owners[static_cast<size_t>(y * picture.Width() + x)];
    };
    std::vector<CutPiece> pieces;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int index = r * columns + c;
            const int x0 = std::max(0, static_cast<int>(std::floor(c * grid.CellW() - grid.Reach())));
            const int y0 = std::max(0, static_cast<int>(std::floor(r * grid.CellH() - grid.Reach())));
            const int x1 =
                std::min(picture.Width(), static_cast<int>(std::ceil((c + 1) * grid.CellW() + grid.Reach())));
            const int y1 = std::min(picture.Height(),
                                    static_cast<int>(std::ceil((r + 1) * grid.CellH() + grid.Reach())));
            Picture piece(x1 - x0, y1 - y0);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    if (owner(x, y) != index) continue;
                    Rgba& p = piece.At(x - x0, y - y0);
                    p = picture.At(x, y);
                    bool edge = false;
                    for (int d = 1; d <= kOutlineWidth; ++d)
                        edge = edge || owner(x - d, y) != index || owner(x + d, y) != index ||
                               owner(x, y - d) != index || owner(x, y + d) != index;
                    if (edge) p = Mix(p, kOutline, kOutlineShare);
                }
            const float centreX = (x0 + x1) / 2.0f - picture.Width() / 2.0f;
            const float centreY = picture.Height() / 2.0f - (y0 + y1) / 2.0f;
            pieces.push_back({std::move(piece), centreX, centreY});
        }
    return pieces;
}

}  // namespace letters
