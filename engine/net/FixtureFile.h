// Where a request is answered from in a fixture folder: the address's host, then its path, below the
// folder. An address whose path would leave the folder has no fixture file.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// "http://host:8080/a/b.json?q=1" → "<dir>/host/a/b.json"; a path ending in "/" (or none) names
/// "index". Empty when the address is not http or https, or its path holds "." or ".." segments.
std::string FixtureFile(const std::string& dir, std::string_view url);

}  // namespace engine
