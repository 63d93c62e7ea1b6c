/*
 * Turns a nine-way alignment into fractions of free space and registers its names for reflection.
 */
#include "engine/ui/Alignment.h"

#include "engine/core/Reflect.h"

namespace engine {

Vector2 AlignmentFraction(Alignment alignment) {
    // The enumerators run row by row from the upper left: MiddleRight is 5, so column 2, row 1,
    // giving {1, 0.5}. Reordering them would break this.
    const int index = static_cast<int>(alignment);
    return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

void RegisterAlignment(Registry& r) {
    r.Enum<Alignment>("Alignment")
        .Value("UpperLeft", Alignment::UpperLeft)
        .Value("UpperCenter", Alignment::UpperCenter)
        .Value("UpperRight", Alignment::UpperRight)
        .Value("MiddleLeft", Alignment::MiddleLeft)
        .Value("MiddleCenter", Alignment::MiddleCenter)
        .Value("MiddleRight", Alignment::MiddleRight)
        .Value("LowerLeft", Alignment::LowerLeft)
        .Value("LowerCenter", Alignment::LowerCenter)
        .Value("LowerRight", Alignment::LowerRight);
}

}  // namespace engine
