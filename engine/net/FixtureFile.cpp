/*
 * Maps a web address to a file path by cutting off query and fragment, taking the bare host as the
 * first folder and appending the path segment by segment; an empty result means no file.
 */
#include "engine/net/FixtureFile.h"

#include <filesystem>

#include "engine/platform/Address.h"

namespace engine {

std::string FixtureFile(const std::string& dir, std::string_view url) {
    if (!IsWebAddress(url)) return {};
    std::string_view rest = url.substr(url.find("://") + 3);
    rest = rest.substr(0, rest.find_first_of("?#"));
    const size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    if (const size_t at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    // Drops the port but keeps a bracketed IPv6 host whole: "[::1]:8080" gives "[::1]". With no
    // closing bracket, npos + 1 is 0 and the host ends up empty.
    host = host.substr(0, host.starts_with('[') ? host.find(']') + 1 : host.find(':'));
    std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (host.empty() || host == "." || host == "..") return {};

    std::filesystem::path file = std::filesystem::path(dir) / std::string(host);
    size_t begin = 0;
    // Running once more at begin == size lets an empty last segment become "index".
    while (begin <= path.size()) {
        const size_t end = std::min(path.find('/', begin), path.size());
        const std::string_view segment = path.substr(begin, end - begin);
        if (segment == "." || segment == "..") return {};
        if (end == path.size()) {
            file /= segment.empty() ? std::string("index") : std::string(segment);
            break;
        }
        if (!segment.empty()) file /= std::string(segment);
        begin = end + 1;
    }
    return file.string();
}

}  // namespace engine
