// Output files of the content generator: written only when their bytes change, so that a build that
// regenerates everything touches nothing that is already up to date.
#pragma once

#include <string>

namespace letters {

/// Writes `bytes` to `path` (creating its folder) unless the file already holds them; false with `error`
/// set when it cannot.
bool WriteIfChanged(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace letters
