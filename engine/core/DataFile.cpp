/*
 * Reads a whole file into a string or a byte vector through one template, ReadInto, which both
 * ReadDataFile overloads call. The path is opened first and then examined through the descriptor,
 * so the checks and the reads concern the same open file. Type and size are checked before the
 * output is filled, and the size is checked again after each chunk.
 */
#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Owns one file descriptor and closes it on each way out of ReadInto; a failed open leaves -1,
// which is not closed. Copying is deleted because two owners would close the same descriptor
// twice.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

  private:
    int fd_;
};

std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than " + ByteSize(maxBytes);
}

template <class Bytes>
bool ReadInto(const std::string& path, std::size_t maxBytes, Bytes& out, std::string& error) {
    out.clear();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        error = fmt::format("reading failed: {}", std::strerror(errno));
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "it is a folder";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file (a device, a FIFO or a socket)";
        return false;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = TooLarge(maxBytes);
        return false;
    }
    out.reserve(static_cast<std::size_t>(info.st_size));
    // The file may grow while it is read: reading stops one chunk past the limit.
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), chunk, sizeof chunk);
        // A signal can interrupt read before any data arrives; that is no failure, so the read is
        // repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = fmt::format("reading failed: {}", std::strerror(errno));
            out.clear();
            return false;
        }
        if (got == 0) break;
        out.insert(out.end(), chunk, chunk + got);
        if (out.size() > maxBytes) {
            error = TooLarge(maxBytes);
            out.clear();
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadDataFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error) {
    return ReadInto(path, maxBytes, out, error);
}

bool ReadDataFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                  std::string& error) {
    return ReadInto(path, maxBytes, out, error);
}

std::string ByteSize(std::size_t bytes) {
    // Only exact multiples use a larger unit: 2048 gives 2 KiB, but 1536 stays 1536 bytes, so the
    // limit shown is never rounded.
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return fmt::format("{} KiB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}

}  // namespace engine
