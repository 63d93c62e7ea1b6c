/*
 * Answers which object a value refers to and how to name it in a message, working from the
 * alternative the value holds.
 */
#include "engine/nrbf/Value.h"

#include "engine/nrbf/ArrayObject.h"
#include "engine/nrbf/ClassObject.h"
#include "engine/nrbf/StringObject.h"

namespace engine::nrbf {

const void* Value::Identity() const {
    if (const StringObject* string = AsString()) return string;
    if (const ClassObject* object = AsClass()) return object;
    return AsArray();
}

// Each case has fixed the kind, so the accessor it uses is not null. An array gives its element
// count and type without visiting elements, so a cyclic graph cannot make this recurse.
std::string Value::Describe() const {
    switch (GetKind()) {
        case Kind::Null:
            return "null";
        case Kind::Primitive:
            return AsPrimitive()->ToString();
        case Kind::String:
            return "string " + Quoted(AsString()->text);
        case Kind::Class:
            return "class " + AsClass()->name;
        case Kind::Array:
            return "array of " + std::to_string(AsArray()->elements.size()) + " " +
                   AsArray()->elementType.ToString();
    }
    return {};
}

}  // namespace engine::nrbf
