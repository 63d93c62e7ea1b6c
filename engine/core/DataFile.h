// Reading a file of outside data whole. Only a regular file is opened (a FIFO would block the game and a
// device such as /dev/zero never ends), and one larger than the reader's limit is refused unread, so a
// bad path or a huge file gives an error instead of a hang or an exhausted memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Reads the file at `path` into `out`. False when it is missing, is not a regular file, holds more than
/// `maxBytes` or cannot be read, with `error` saying which ("No such file or directory", "it is larger
/// than 16 MiB").
bool ReadDataFile(const std::string& path, std::size_t maxBytes, std::string& out, std::string& error);
bool ReadDataFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                  std::string& error);

/// "16 MiB", "512 KiB" or "100 bytes", for the limits in error messages.
std::string ByteSize(std::size_t bytes);

}  // namespace engine
