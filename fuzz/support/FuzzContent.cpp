/*
 * Builds a content copy named after the process id, so that targets running side by side do not
 * overwrite each other's files, and deletes it on destruction.
 */
#include "fuzz/support/FuzzContent.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fuzz {

namespace fs = std::filesystem;

FuzzContent::FuzzContent() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir_ = (base / ("fw-fuzz-" + std::to_string(::getpid()))).string();
    // A folder left by an earlier process with the same id would make the copy fail on files that
    // already exist.
    fs::remove_all(dir_);
    fs::copy(FW_SOURCE_DIR "/content", dir_, fs::copy_options::recursive);
}

FuzzContent::~FuzzContent() {
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the process.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string FuzzContent::Write(const std::string& relativePath, const uint8_t* data, size_t size) const {
    const fs::path file = fs::path(dir_) / relativePath;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    return file.string();
}

}  // namespace fuzz
