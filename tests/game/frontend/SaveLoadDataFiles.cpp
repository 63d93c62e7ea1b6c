/*
 * Supplies the save-file tests with raw bytes, damaged variants of the default save and a
 * temporary limit on file size. The damaged cases start from the fixture file, from a graph
 * written on the spot or from plain bytes, and pair the content with the beginning of the expected
 * error.
 */
#include "tests/game/frontend/SaveLoadDataFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/nrbf/GraphWriter.h"
#include "game/frontend/SaveLoadData.h"

namespace test {

Bytes ReadBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty vector, with no error raised.
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failure here ends only this function; the calling test goes on.
    ASSERT_TRUE(file.good()) << path;
}

Bytes DefaultSaveBytes() {
    return ReadBytes(FW_SOURCE_DIR "/tests/fixtures/save/default-gamedata.bin");
}

namespace {

// The default save with the byte at `offset` (which must hold `was`) replaced.
Bytes Patched(std::size_t offset, std::uint8_t was, std::uint8_t now) {
    Bytes bytes = DefaultSaveBytes();
    // The old value is checked first, so a changed fixture shows up here and not as a puzzling
    // error text later.
    EXPECT_EQ(bytes.at(offset), was) << "offset " << offset;
    bytes[offset] = now;
    return bytes;
}

}  // namespace

// The content is made only when a case is called. Offset 0x329 is the top byte of the
// little-endian length at 0x326, so 0x10 turns 10 into 268435466. At 0x420 the length 6 becomes
// 0xFF, whose high bit draws in the next byte, 0x4C: 127 + 76 * 128 = 9855.
std::vector<DamagedSave> DamagedSaves() {
    return {
        {"empty", [] { return Bytes(); }, "offset 0x0: "},
        {"truncated",
         [] {
             Bytes bytes = DefaultSaveBytes();
             bytes.resize(700);
             return bytes;
         },
         "offset 0x"},
        {"text, not a save", [] { return Bytes{'{', '"', 'C', 'a', 's', 'h', '"', ':', '1', '}'}; },
         "offset 0x0: "},
        {"a string as the root",
         [] {
             engine::nrbf::Graph graph;
             graph.SetRoot(graph.NewString("Level1"));
             return engine::nrbf::WriteGraph(graph);
         },
         "the root is string \"Level1\", not a GameData"},
        {"an array length beyond the file", [] { return Patched(0x329, 0x00, 0x10); },
         "offset 0x326: BinaryArray: length 268435466 exceeds the 635 bytes left"},
        {"a string length beyond the file", [] { return Patched(0x420, 0x06, 0xFF); },
         "offset 0x420: BinaryObjectString: value: length 9855 exceeds the 402 bytes left"},
        {"larger than any save", [] { return Bytes(SaveLoadData::kMaxFileBytes + 1, 0); },
         "it is larger than 16 MiB"},
    };
}

DiskFull::DiskFull(rlim_t bytes) {
    // Past the limit the kernel sends SIGXFSZ, which would end the process; ignored, the write fails instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    // Only the soft limit is lowered; with the hard limit kept, the destructor may raise it again.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

DiskFull::~DiskFull() {
    // The limit goes back before the signal handler, so no write can meet the low limit with the
    // signal active again.
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace test
