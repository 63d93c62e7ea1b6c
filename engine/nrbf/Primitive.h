// A primitive value of the object-graph format: the typed content of a primitive member, a primitive
// array element, or a boxed value in an object-typed slot.
#pragma once

#include "engine/nrbf/FormatTypes.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine::nrbf {

// Decimal travels as its invariant-culture text; the graph keeps that text.
struct Decimal {
    std::string text;
    bool operator==(const Decimal&) const = default;
};

// 62 bits of ticks and 2 bits of kind, kept raw.
struct DateTime {
    std::uint64_t bits = 0;
    bool operator==(const DateTime&) const = default;
};

struct TimeSpan {
    std::int64_t ticks = 0;  ///< 100 ns units
    bool operator==(const TimeSpan&) const = default;
};

template <class T, class V>
struct IsAlternativeOf;
template <class T, class... A>
struct IsAlternativeOf<T, std::variant<A...>> : std::bool_constant<(std::is_same_v<T, A> || ...)> {};
template <class T, class V>
concept IsAlternative = IsAlternativeOf<T, V>::value;

class Primitive {
  public:
    // Alternatives in the order of PrimitiveType, so the index maps to the type.
    using Variant =
        std::variant<bool, std::uint8_t, char32_t, Decimal, double, std::int16_t, std::int32_t, std::int64_t,
                     std::int8_t, float, TimeSpan, DateTime, std::uint16_t, std::uint32_t, std::uint64_t>;

    // T is one of the alternatives exactly: Primitive(std::int16_t{3}), Primitive(true).
    template <class T>
    requires IsAlternative<T, Variant>
    explicit Primitive(T value) : value_(std::in_place_type<T>, std::move(value)) {}

    PrimitiveType Type() const;
    const Variant& Get() const { return value_; }
    template <class T>
    const T* As() const {
        return std::get_if<T>(&value_);
    }

    std::string ToString() const;  // "Int32 5", "Boolean true", "Char U+0041"

    // Floating-point values compare by bit pattern, so a NaN read from a file equals itself.
    bool operator==(const Primitive& other) const;

  private:
    Variant value_;
};

}  // namespace engine::nrbf
