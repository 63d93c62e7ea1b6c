// Save files for the save-file tests: reading and writing raw bytes, the default save as the fixture
// holds it, a table of damaged saves, and a disk that fills up while a file is written.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
/// The default GameData's save file (tests/fixtures/save/default-gamedata.bin).
Bytes DefaultSaveBytes();

struct DamagedSave {
    const char* name;
    std::function<Bytes()> bytes;
    const char* reason;  ///< the start of the reason the file cannot be read
};
/// Files that exist but hold no GameData: truncated, corrupt, another root type, hostile lengths, too large.
std::vector<DamagedSave> DamagedSaves();

/// While it lives, files of this process cannot grow past `bytes`: writing more fails as on a full disk.
class DiskFull {
  public:
    explicit DiskFull(rlim_t bytes);
    ~DiskFull();
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace test
