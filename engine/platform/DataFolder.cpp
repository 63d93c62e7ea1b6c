#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine {

std::string ResolveDataDir(std::string_view flag) {
    if (!flag.empty()) return std::string(flag);
    if (const char* env = std::getenv("FERNWHIST_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/fernwhist";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/fernwhist";
}

// The new file is flushed to the disk before it replaces the old one, and the folder after the rename, so
// that a power loss at any moment leaves either the old or the new contents under `path`, never an empty
// or partly written file.
std::string WriteFileAtomically(const std::string& path, std::string_view contents) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fmt::format("cannot create {}: {}", temp, std::strerror(errno));
    std::string failure;
    for (size_t done = 0; done < contents.size() && failure.empty();) {
        const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0)
            failure = fmt::format("cannot write {}: {}", temp, std::strerror(errno));
        else
            done += static_cast<size_t>(wrote);
    }
    if (failure.empty() && ::fsync(fd) != 0)
        failure = fmt::format("cannot flush {} to the disk: {}", temp, std::strerror(errno));
    if (::close(fd) != 0 && failure.empty())
        failure = fmt::format("cannot write {}: {}", temp, std::strerror(errno));
    if (failure.empty() && std::rename(temp.c_str(), path.c_str()) != 0)
        failure = fmt::format("cannot replace {}: {}", path, std::strerror(errno));
    if (!failure.empty()) {
        std::remove(temp.c_str());
        return failure;
    }
    // The rename is an entry in the folder; only the folder's flush makes it last.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fmt::format("cannot open the folder of {} to flush it: {}", path, std::strerror(errno));
    const bool synced = ::fsync(dir) == 0;
    const int syncErrno = errno;
    ::close(dir);
    if (!synced)
        return fmt::format("cannot flush the folder of {} to the disk: {}", path, std::strerror(syncErrno));
    return {};
}

}  // namespace engine
