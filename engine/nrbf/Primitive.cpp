/*
 * Gives a primitive its type tag, its text for messages and its equality. All three start from the
 * index of the alternative held in the variant: it picks the tag, the formatter and whether two
 * values can be equal at all.
 */
#include "engine/nrbf/Primitive.h"

#include "engine/nrbf/Overloaded.h"

#include <array>
#include <bit>
#include <cstdio>

namespace engine::nrbf {

namespace {

// Indexed by the variant's index, so the entries must stay in the order of Primitive::Variant. The
// array size catches a missing entry only as a zero-filled tail, and swapped entries not at all.
constexpr std::array<PrimitiveType, std::variant_size_v<Primitive::Variant>> kTypes = {
    PrimitiveType::Boolean, PrimitiveType::Byte,   PrimitiveType::Char,     PrimitiveType::Decimal,
    PrimitiveType::Double,  PrimitiveType::Int16,  PrimitiveType::Int32,    PrimitiveType::Int64,
    PrimitiveType::SByte,   PrimitiveType::Single, PrimitiveType::TimeSpan, PrimitiveType::DateTime,
    PrimitiveType::UInt16,  PrimitiveType::UInt32, PrimitiveType::UInt64,
};

template <class T>
std::string Printf(const char* format, T value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

PrimitiveType Primitive::Type() const {
    return kTypes[value_.index()];
}

std::string Primitive::ToString() const {
    // An exact non-template lambda wins over the generic one, which takes the remaining integers.
    // std::to_string promotes a Byte to int, so 65 prints as "65" and not as a letter. Nine and
    // seventeen significant digits are enough to tell any two floats or doubles apart.
    std::string text = std::visit(Overloaded{
                                      [](bool v) -> std::string { return v ? "true" : "false"; },
                                      [](char32_t v) { return Printf("U+%04X", static_cast<unsigned>(v)); },
                                      [](const Decimal& v) { return v.text; },
                                      [](float v) { return Printf("%.9g", v); },
                                      [](double v) { return Printf("%.17g", v); },
                                      [](DateTime v) { return std::to_string(v.bits); },
                                      [](TimeSpan v) { return std::to_string(v.ticks); },
                                      [](auto v) { return std::to_string(v); },
                                  },
                                  value_);
    return std::string(PrimitiveTypeName(Type())) + " " + text;
}

bool Primitive::operator==(const Primitive& other) const {
    // Past this check both sides hold the same alternative, so other.As below cannot return null.
    if (value_.index() != other.value_.index()) return false;
    // Comparing bits also keeps 0.0 and -0.0 apart, which == would call equal.
    if (const float* f = As<float>())
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(*other.As<float>());
    if (const double* d = As<double>())
        return std::bit_cast<std::uint64_t>(*d) == std::bit_cast<std::uint64_t>(*other.As<double>());
    return value_ == other.value_;
}

}  // namespace engine::nrbf
