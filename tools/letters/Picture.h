// Pictures for the learning section's content: RGBA pixels with the few operations the generator needs
// (scaling, compositing, filled shapes) and PNG output that leaves an unchanged file untouched.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace letters {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Picture {
  public:
    Picture() = default;
    Picture(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y * width_ + x)]; }
    Rgba At(int x, int y) const { return pixels_[static_cast<size_t>(y * width_ + x)]; }

    /// Bilinear resampling to a new size.
    Picture Scaled(int width, int height) const;
    /// `top` drawn over this picture with its top left corner at (x, y).
    void Draw(const Picture& top, int x, int y);
    /// A rectangle of this picture; pixels outside it are transparent.
    Picture Cut(int x, int y, int width, int height) const;

    // Filled shapes, blended over what is there; coordinates in pixels from the top left.
    void FillRect(float x0, float y0, float x1, float y1, Rgba colour);
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, Rgba colour);
    void FillCircle(float cx, float cy, float radius, Rgba colour);
    /// A thick segment with round ends.
    void FillLine(float x0, float y0, float x1, float y1, float thickness, Rgba colour);
    /// A polygon of any shape (even-odd rule), its corners given in turn as x, y pairs.
    void FillPolygon(const std::vector<float>& corners, Rgba colour);
    /// Top to bottom from one colour to the other.
    void FillVerticalGradient(Rgba top, Rgba bottom);

    /// Writes the picture as a PNG; false with `error` set when it cannot.
    bool SavePng(const std::string& path, std::string& error) const;

  private:
    void Blend(int x, int y, Rgba colour, float coverage);
    template <class Inside>
    void FillShape(float x0, float y0, float x1, float y1, Rgba colour, Inside inside);

    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

}  // namespace letters
