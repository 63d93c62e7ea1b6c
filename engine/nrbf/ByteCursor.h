// Reads the little-endian fields of a stream, checking each against the bytes left. A field that does not
// fit throws a CursorFailure; the graph reader turns it into an Error with the record's context.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine::nrbf {

struct CursorFailure {
    std::size_t offset;
    std::string text;
};

class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    // A fixed-size integer or floating-point field named `field` in messages.
    template <class T>
    T Read(std::string_view field) {
        static_assert(sizeof(T) <= 8);
        std::uint64_t bits = Bits(sizeof(T), field);
        if constexpr (std::is_floating_point_v<T>) {
            using Raw = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            return std::bit_cast<T>(static_cast<Raw>(bits));
        } else {
            return static_cast<T>(bits);
        }
    }
    std::string String(std::string_view field);  // a length-prefixed UTF-8 string
    char32_t Char(std::string_view field);       // one UTF-8 encoded character

    [[noreturn]] void Fail(std::size_t offset, std::string text) const;

  private:
    std::uint64_t Bits(std::size_t size, std::string_view field);
    void Need(std::size_t size, std::string_view field) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace engine::nrbf
