// The declared type of a member or of an array's elements: its binary type and the additional
// information that goes with it (a primitive type, or a class name and its library).
#pragma once

#include "engine/nrbf/FormatTypes.h"

#include <string>

namespace engine::nrbf {

struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  ///< for Primitive and PrimitiveArray
    std::string className;                          ///< for SystemClass and Class
    std::string library;                            ///< for Class

    static TypeInfo Of(PrimitiveType primitive);  // a primitive member
    static TypeInfo String();
    static TypeInfo Object();
    static TypeInfo SystemClass(std::string className);
    static TypeInfo Class(std::string className, std::string library);
    static TypeInfo PrimitiveArray(PrimitiveType primitive);

    std::string ToString() const;  // "Int32", "String", "Class PlayerData", "PrimitiveArray Byte"

    bool operator==(const TypeInfo&) const = default;
};

}  // namespace engine::nrbf
