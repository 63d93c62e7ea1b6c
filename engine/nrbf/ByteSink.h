// Appends the little-endian fields of a stream to a byte buffer.
#pragma once

#include "engine/nrbf/FormatTypes.h"

#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::nrbf {

class ByteSink {
  public:
    // A fixed-size integer or floating-point field.
    template <class T>
    void Write(T value) {
        static_assert(sizeof(T) <= 8);
        if constexpr (std::is_floating_point_v<T>) {
            using Raw = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            Bits(std::bit_cast<Raw>(value), sizeof(T));
        } else {
            Bits(static_cast<std::uint64_t>(value), sizeof(T));
        }
    }
    void Record(RecordType type) { bytes_.push_back(static_cast<std::uint8_t>(type)); }
    void String(
        std::string_view text);  // a length-prefixed string; throws std::length_error past 2^31-1 bytes
    void Char(char32_t code);    // UTF-8; throws std::invalid_argument past U+10FFFF

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    void Bits(std::uint64_t bits, std::size_t size);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace engine::nrbf
