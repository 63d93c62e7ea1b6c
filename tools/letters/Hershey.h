// Glyphs of a Hershey vector font (the ".jhf" files of Debian's hershey-fonts-data): single-line strokes,
// each a polyline in the font's units (x to the right, y downward), in the order the font draws them.
#pragma once

#include <string>
#include <vector>

#include "tools/letters/Strokes.h"

namespace letters {

struct HersheyGlyph {
    int left = 0, right = 0;  ///< the glyph's extent either side of its origin
    std::vector<std::vector<Point>> strokes;
};

/// Every glyph of the font in file order (the ASCII fonts start at the space); false with `error` set
/// when the file cannot be read or a glyph is malformed.
bool ReadHersheyFont(const std::string& path, std::vector<HersheyGlyph>& glyphs, std::string& error);

}  // namespace letters
