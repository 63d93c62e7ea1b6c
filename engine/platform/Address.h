// What kind of address a text is, for the code that sends requests to it or asks the system to open it.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The scheme of an address in lower case ("https" of "HTTPS://host/"), empty when it has none.
std::string AddressScheme(std::string_view address);
/// Free of spaces and control characters, which no address the game sends or opens may carry.
bool HasNoSpaceOrControl(std::string_view address);
/// An http or https address with a host and no spaces or control characters.
bool IsWebAddress(std::string_view address);

}  // namespace engine
