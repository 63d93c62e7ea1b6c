/*
 * Turns raw string bytes into a quoted, single-line form for messages, one byte at a time.
 */
#include "engine/nrbf/StringObject.h"

#include <cstdio>

namespace engine::nrbf {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the < 0x20
        // test; unsigned, they are copied through unchanged. A newline becomes \x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace engine::nrbf
