// A class instance of the object graph: class name, library and ordered members.
#pragma once

#include "engine/nrbf/Member.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

class ClassObject {
  public:
    std::string name;
    std::string library;  ///< empty for a system class
    std::vector<Member> members;

    // The value of the first member of that name, or null when there is none.
    const Value* Get(std::string_view memberName) const;
    Value* Get(std::string_view memberName);

    void Add(std::string memberName, TypeInfo type, Value value);
};

}  // namespace engine::nrbf
