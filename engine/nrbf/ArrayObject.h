// A single-dimension array of the object graph, with its element type and lower bound.
#pragma once

#include "engine/nrbf/TypeInfo.h"
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <vector>

namespace engine::nrbf {

struct ArrayObject {
    TypeInfo elementType;
    std::vector<Value> elements;
    std::int32_t lowerBound = 0;
    bool jagged = false;  ///< written as a jagged array (elements are arrays themselves)
};

}  // namespace engine::nrbf
