/*
 * Turns the numeric codes of record, binary and primitive types into names, each through a table
 * indexed by the code. All three functions go through Lookup, so a code past the end of its table
 * gives an empty view and never an error.
 */
#include "engine/nrbf/FormatTypes.h"

#include <array>

namespace engine::nrbf {

namespace {

template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, std::uint8_t value) {
    // N is the table's own size, so an enum cast from an arbitrary byte stays in bounds: record
    // type 17 gives ArraySingleString, 18 gives an empty view.
    return value < N ? names[value] : std::string_view{};
}

}  // namespace

std::string_view RecordTypeName(RecordType type) {
    static constexpr std::array<std::string_view, 18> kNames = {
        "SerializedStreamHeader",
        "ClassWithId",
        "SystemClassWithMembers",
        "ClassWithMembers",
        "SystemClassWithMembersAndTypes",
        "ClassWithMembersAndTypes",
        "BinaryObjectString",
        "BinaryArray",
        "MemberPrimitiveTyped",
        "MemberReference",
        "ObjectNull",
        "MessageEnd",
        "BinaryLibrary",
        "ObjectNullMultiple256",
        "ObjectNullMultiple",
        "ArraySinglePrimitive",
        "ArraySingleObject",
        "ArraySingleString",
    };
    return Lookup(kNames, static_cast<std::uint8_t>(type));
}

std::string_view BinaryTypeName(BinaryType type) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "Primitive", "String",      "Object",      "SystemClass",
        "Class",     "ObjectArray", "StringArray", "PrimitiveArray",
    };
    return Lookup(kNames, static_cast<std::uint8_t>(type));
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    // The position is the code itself, so blank entries must keep their place: Boolean is 1 and
    // UInt64 is 16.
    static constexpr std::array<std::string_view, 17> kNames = {
        "",      "Boolean", "Byte",   "Char",     "",         "Decimal", "Double", "Int16",  "Int32",
        "Int64", "SByte",   "Single", "TimeSpan", "DateTime", "UInt16",  "UInt32", "UInt64",
    };
    return Lookup(kNames, static_cast<std::uint8_t>(type));
}

}  // namespace engine::nrbf
