/*
 * Encodes numbers, length-prefixed strings and characters at the end of a byte vector, in the
 * layout ByteCursor reads back. String and Char check their argument before appending, so refused
 * input leaves the buffer as it was.
 */
#include "engine/nrbf/ByteSink.h"

#include <limits>
#include <stdexcept>

namespace engine::nrbf {

void ByteSink::Bits(std::uint64_t bits, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteSink::String(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("string longer than 2147483647 bytes");
    auto length = static_cast<std::uint32_t>(text.size());
    // 300 is written as 0xAC 0x02: the low 7 bits with the continuation bit, then the rest.
    for (; length >= 0x80; length >>= 7) bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
    bytes_.push_back(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteSink::Char(char32_t code) {
    if (code > 0x10FFFF) throw std::invalid_argument("character beyond U+10FFFF");
    if (code < 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(code));
        return;
    }
    const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    static constexpr std::uint8_t kLead[] = {0, 0xC0, 0xE0, 0xF0};
    // For U+20AC two bytes follow the lead: 0xE0 | 0x2, then 0x82 and 0xAC.
    bytes_.push_back(static_cast<std::uint8_t>(kLead[extra] | (code >> (6 * extra))));
    for (int i = extra - 1; i >= 0; --i)
        bytes_.push_back(static_cast<std::uint8_t>(0x80 | ((code >> (6 * i)) & 0x3F)));
}

}  // namespace engine::nrbf
