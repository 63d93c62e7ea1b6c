/*
 * Decodes little-endian numbers, length-prefixed strings and UTF-8 characters from a byte span. A
 * size is compared with the bytes left before they are touched, and offset_ moves on only past
 * what was read; a misfit or malformed field throws.
 */
#include "engine/nrbf/ByteCursor.h"

namespace engine::nrbf {

void ByteCursor::Fail(std::size_t offset, std::string text) const {
    throw CursorFailure{offset, std::move(text)};
}

void ByteCursor::Need(std::size_t size, std::string_view field) const {
    if (size > Remaining())
        Fail(offset_, std::string(field) + ": needs " + std::to_string(size) +
                          (size == 1 ? " byte, " : " bytes, ") + std::to_string(Remaining()) + " left");
}

std::uint64_t ByteCursor::Bits(std::size_t size, std::string_view field) {
    Need(size, field);
    std::uint64_t bits = 0;
    // The first byte is the lowest: 0x34 0x12 gives 0x1234.
    for (std::size_t i = 0; i < size; ++i) bits |= std::uint64_t{bytes_[offset_ + i]} << (8 * i);
    offset_ += size;
    return bits;
}

std::string ByteCursor::String(std::string_view field) {
    const std::size_t start = offset_;
    // The length is a 7-bit encoded int32: at most five bytes, the fifth carrying the top 4 bits.
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28) Fail(start, std::string(field) + ": length prefix longer than 5 bytes");
        const std::uint8_t byte = Read<std::uint8_t>(field);
        // Four bytes have supplied 28 bits, so the fifth may add only 3 more; a larger value would
        // set bit 31 or announce a sixth byte.
        if (shift == 28 && byte > 0x07)
            Fail(start, std::string(field) + ": length prefix exceeds 2147483647");
        // 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= std::uint32_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80) == 0) break;
    }
    if (length > Remaining())
        Fail(start, std::string(field) + ": length " + std::to_string(length) + " exceeds the " +
                        std::to_string(Remaining()) + " bytes left");
    std::string text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return text;
}

char32_t ByteCursor::Char(std::string_view field) {
    const std::size_t start = offset_;
    const std::uint8_t lead = Read<std::uint8_t>(field);
    if (lead < 0x80) return lead;
    // The number of continuation bytes to read; -1 marks a stray continuation byte, 0x80 to 0xBF,
    // in the lead position.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead > 0xF4) Fail(start, std::string(field) + ": invalid UTF-8 lead byte");
    char32_t code = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const std::uint8_t next = Read<std::uint8_t>(field);
        if ((next & 0xC0) != 0x80) Fail(start, std::string(field) + ": invalid UTF-8 continuation byte");
        // 0xE2 0x82 0xAC builds 0x2, then 0x82, then 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    if (code > 0x10FFFF) Fail(start, std::string(field) + ": character beyond U+10FFFF");
    return code;
}

}  // namespace engine::nrbf
