// Where the game keeps its files: --data-dir, else $FERNWHIST_DATA_DIR, else $XDG_DATA_HOME/fernwhist,
// else ~/.local/share/fernwhist.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string ResolveDataDir(std::string_view flag);

/// Writes `contents` to `path` through a new file, flushed to the disk and renamed over the old one, so a
/// failed write, a crash or a power loss leaves the previous file or the new one, never a broken one.
/// Returns an empty string on success, else the reason.
std::string WriteFileAtomically(const std::string& path, std::string_view contents);

}  // namespace engine
