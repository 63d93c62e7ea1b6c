// Cuts a picture into jigsaw pieces: a grid of cells whose shared edges carry round knobs, each knob
// belonging to one of the two cells and leaving a hole in the other, so that every pixel is in exactly
// one piece. Each piece is outlined so that it shows on the faded board.
#pragma once

#include <vector>

#include "tools/letters/Picture.h"

namespace letters {

struct CutPiece {
    Picture picture;  ///< the piece's bounding box of the picture; pixels of other pieces transparent
    float centreX;    ///< the box's centre from the picture's centre, x to the right
    float centreY;    ///< y up, as the UI measures it
};

/// Pieces in reading order (rows from the top, cells from the left).
std::vector<CutPiece> CutPuzzle(const Picture& picture, int columns, int rows);

}  // namespace letters
