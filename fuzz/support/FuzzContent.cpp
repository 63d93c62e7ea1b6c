#include "fuzz/support/FuzzContent.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = FW_SOURCE_DIR "/content";

void LinkEntries(const fs::path& from, const fs::path& to) {
    for (const auto& entry : fs::directory_iterator(from))
        fs::create_symlink(entry.path(), to / entry.path().filename());
}

}  // namespace

FuzzContent::FuzzContent(std::initializer_list<const char*> ownFolders) {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    dir_ = (base / ("fw-fuzz-" + std::to_string(::getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Each own folder is made real down from the content root, every level linking the rest.
    for (const char* own : ownFolders) {
        fs::path built = dir_;
        fs::path source = kContent;
        for (const fs::path& part : fs::path(own)) {
            built /= part;
            source /= part;
            if (fs::is_symlink(built)) fs::remove(built);
            if (fs::exists(built)) continue;
            fs::create_directory(built);
            if (fs::is_directory(source)) LinkEntries(source, built);
        }
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kContent))
        if (!fs::exists(fs::path(dir_) / entry.path().filename()))
            fs::create_symlink(entry.path(), fs::path(dir_) / entry.path().filename(), ec);
}

FuzzContent::~FuzzContent() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string FuzzContent::Write(const std::string& relativePath, const uint8_t* data, size_t size) const {
    const fs::path file = fs::path(dir_) / relativePath;
    fs::remove(file);  // a link to the repository's file is replaced, never written through
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
    return file.string();
}

}  // namespace fuzz
