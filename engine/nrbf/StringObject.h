// A string of the object graph. It is an object with an identity of its own: two slots that hold the same
// StringObject share it in the stream, two equal texts in two StringObjects do not.
#pragma once

#include <string>
#include <string_view>

namespace engine::nrbf {

struct StringObject {
    std::string text;  ///< UTF-8 bytes as stored, not validated
};

// The text in double quotes, with quotes, backslashes and control bytes escaped so it stays on one line.
std::string Quoted(std::string_view text);

}  // namespace engine::nrbf
