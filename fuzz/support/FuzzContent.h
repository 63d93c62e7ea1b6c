// A content folder for the fuzz targets: the repository's content/ seen through symbolic links, with the
// files a target writes from the fuzzer's bytes in place of (or beside) the repository's. It lives in
// /dev/shm where there is one, so that writing an input costs no disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class FuzzContent {
  public:
    /// `ownFolders` are content folders the target writes into ("resources", "assets/fuzz"): they are made
    /// real folders, holding links to the repository's files, so a written file sits beside them.
    explicit FuzzContent(std::initializer_list<const char*> ownFolders);
    ~FuzzContent();
    FuzzContent(const FuzzContent&) = delete;
    FuzzContent& operator=(const FuzzContent&) = delete;

    const std::string& Dir() const { return dir_; }
    /// Writes the bytes to `relativePath` below the folder; returns the full path.
    std::string Write(const std::string& relativePath, const uint8_t* data, size_t size) const;

  private:
    std::string dir_;
};

}  // namespace fuzz
