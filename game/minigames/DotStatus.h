// Whether a dot of the dot pictures is joined yet.
#pragma once

enum class DotStatus { none = -1, isFree = 0, isFull = 1 };
