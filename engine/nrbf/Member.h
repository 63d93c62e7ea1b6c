// One member of a class instance: its name, declared type and value, in the class's member order.
#pragma once

#include "engine/nrbf/TypeInfo.h"
#include "engine/nrbf/Value.h"

#include <string>

namespace engine::nrbf {

struct Member {
    std::string name;
    TypeInfo type;
    Value value;
};

}  // namespace engine::nrbf
