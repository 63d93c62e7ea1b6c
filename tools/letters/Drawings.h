// The pictures the generator draws itself: the words the emoji font has no picture for, the faces of
// the learning screens' buttons and the animal cards' backgrounds.
#pragma once

#include <string_view>

#include "tools/letters/Picture.h"

namespace letters {

/// The picture of a word drawn here ("xylophone", "zigzag") at the emoji strike's size; an empty
/// picture for any other word.
Picture DrawWord(std::string_view word, int width, int height);

/// The learning screens' button faces, white to be tinted: a rounded rectangle and a disc.
Picture DrawPlate(int width, int height);
Picture DrawDisc(int size);
/// A plain white disc, without the button's shadow: the writing game's line ends, the dots of the dot pictures.
Picture DrawDot(int size);

/// The animal cards' backgrounds: 0 a meadow, 1 a cosy room, 2 under the sea, 3 the open sea.
Picture DrawBackground(int index, int width, int height);
inline constexpr int kBackgroundCount = 4;

}  // namespace letters
