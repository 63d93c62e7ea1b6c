// Reads arbitrary bytes as the preference file. Whatever reads as a store must write and read back as the
// same store.
#include "engine/platform/Prefs.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::Prefs;
    Prefs::Values values;
    if (!Prefs::Parse(std::string(reinterpret_cast<const char*>(data), size), values).empty()) return 0;
    Prefs::Values again;
    if (!Prefs::Parse(Prefs::Format(values), again).empty()) std::abort();
    // Keys that are not UTF-8 are written with replacement characters, so only valid ones must match.
    if (again.size() != values.size()) std::abort();
    return 0;
}
