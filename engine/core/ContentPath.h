// Names of content files taken from scene data ("levels/SchoolRun", "fonts/default"). A name is joined to
// its folder of content/ only when it stays inside it, so that a scene file cannot make the game read a
// file elsewhere: not by an absolute path, not by ".." steps, and not through a symbolic link.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// True for a non-empty relative path without "." or ".." steps.
bool IsNameBelow(std::string_view name);

/// Empty when the existing `file`, its symbolic links followed, lies inside `folder` (whose own links are
/// followed too, so a content folder that is a link is fine); else why not, naming where it leads.
std::string LeavesFolder(const std::string& folder, const std::string& file);

}  // namespace engine
