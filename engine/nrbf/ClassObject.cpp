/*
 * Finds members by a linear search in their order and appends new ones without looking for
 * duplicates, so a repeated name stays hidden behind the first.
 */
#include "engine/nrbf/ClassObject.h"

#include <algorithm>

namespace engine::nrbf {

const Value* ClassObject::Get(std::string_view memberName) const {
    auto it =
        std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.name == memberName; });
    return it == members.end() ? nullptr : &it->value;
}

Value* ClassObject::Get(std::string_view memberName) {
    return const_cast<Value*>(std::as_const(*this).Get(memberName));
}

void ClassObject::Add(std::string memberName, TypeInfo type, Value value) {
    // May reallocate members, which invalidates pointers handed out by Get.
    members.push_back({std::move(memberName), std::move(type), std::move(value)});
}

}  // namespace engine::nrbf
