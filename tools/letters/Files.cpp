#include "tools/letters/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

namespace letters {

bool WriteIfChanged(const std::string& path, const std::string& bytes, std::string& error) {
    namespace fs = std::filesystem;
    {
        std::ifstream in(path, std::ios::binary);
        if (in && std::string(std::istreambuf_iterator<char>(in), {}) == bytes) return true;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // Written beside the target and renamed over it, so that a run reading content meanwhile (or another
    // build generating the same file) never sees half a file.
    const std::string temporary = path + ".part" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = path + ": cannot write";
            return false;
        }
    }
    fs::rename(temporary, path, ec);
    if (ec) error = path + ": " + ec.message();
    return !ec;
}

}  // namespace letters
