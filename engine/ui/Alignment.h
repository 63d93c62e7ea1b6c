// Where content sits inside a rectangle: text in a text field, children in a layout group.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Registry;

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// The alignment as fractions of the free space: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vector2 AlignmentFraction(Alignment alignment);

void RegisterAlignment(Registry& registry);

}  // namespace engine
