// The wardrobe's outfits, drawn by the generator: for each, the body texture the player's top wears
// (letters/outfits/<name>.png, wrapped round the body with its left and right edges at the front) and
// the picture on its button in the get-dressed level's panel (a T-shirt in that pattern,
// letters/outfits/<name>_button).
#pragma once

namespace letters {

class Writer;

void GenerateOutfits(Writer& out);

}  // namespace letters
