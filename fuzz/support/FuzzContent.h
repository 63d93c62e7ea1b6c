// A content folder for the fuzz targets: a copy of the repository's content/, in which a target writes the
// files it makes from the fuzzer's bytes in place of (or beside) the repository's. A copy rather than
// links, because content is read only from files that stay inside its folder. It lives in /dev/shm where
// there is one, so that writing an input costs no disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

class FuzzContent {
  public:
    FuzzContent();
    ~FuzzContent();
    FuzzContent(const FuzzContent&) = delete;
    FuzzContent& operator=(const FuzzContent&) = delete;

    const std::string& Dir() const { return dir_; }
    /// Writes the bytes to `relativePath` below the folder, making its folders; returns the full path.
    std::string Write(const std::string& relativePath, const uint8_t* data, size_t size) const;

  private:
    std::string dir_;
};

}  // namespace fuzz
