/*
 * Builds type descriptions for each kind of declared type and renders them as text. The factories
 * fill the fields by position, so they depend on the declaration order in TypeInfo. Fields a kind
 * does not use stay None or empty, which the defaulted equality needs, since it compares all of
 * them.
 */
#include "engine/nrbf/TypeInfo.h"

namespace engine::nrbf {

TypeInfo TypeInfo::Of(PrimitiveType primitive) {
    return {BinaryType::Primitive, primitive, {}, {}};
}

TypeInfo TypeInfo::String() {
    return {BinaryType::String, PrimitiveType::None, {}, {}};
}

TypeInfo TypeInfo::Object() {
    return {BinaryType::Object, PrimitiveType::None, {}, {}};
}

TypeInfo TypeInfo::SystemClass(std::string className) {
    return {BinaryType::SystemClass, PrimitiveType::None, std::move(className), {}};
}

TypeInfo TypeInfo::Class(std::string className, std::string library) {
    return {BinaryType::Class, PrimitiveType::None, std::move(className), std::move(library)};
}

TypeInfo TypeInfo::PrimitiveArray(PrimitiveType primitive) {
    return {BinaryType::PrimitiveArray, primitive, {}, {}};
}

// Leaves out the library, so classes of the same name from two libraries print alike though they
// compare unequal.
std::string TypeInfo::ToString() const {
    switch (binaryType) {
        case BinaryType::Primitive:
            return std::string(PrimitiveTypeName(primitive));
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray " + std::string(PrimitiveTypeName(primitive));
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return std::string(BinaryTypeName(binaryType)) + " " + className;
        default:
            return std::string(BinaryTypeName(binaryType));
    }
}

}  // namespace engine::nrbf
