// Files of outside data are read whole only when they are regular files within the reader's limit: a
// FIFO must not block, a device must not be read forever, and every refusal says why.
#include "engine/core/DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class DataFileTest : public ::testing::Test {
  protected:
    // Runs after failed tests too. The link to the device is removed as a link; its target is not
    // touched.
    ~DataFileTest() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (fs::path(dir) / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller reads the path. Writing the same name again replaces the old content.
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    std::string dir = test::MakeTempDir("datafile");
};

TEST_F(DataFileTest, RegularFilesWithinTheLimitAreReadWhole) {
    // An empty file is a success, a zero byte does not end the text, and a file of exactly the
    // limit, 10 bytes, is still accepted.
    for (const std::string& text : {std::string(), std::string("a\0b", 3), std::string(10, 'x')}) {
        // The old content shows that a read replaces the output instead of appending to it, which
        // matters most for the empty file.
        std::string out = "stale", error;
        EXPECT_TRUE(engine::ReadDataFile(Write("f", text), 10, out, error)) << error;
        EXPECT_EQ(out, text);
    }
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(engine::ReadDataFile(Write("g", "\x01\xff"), 10, bytes, error));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 255}));
}

TEST_F(DataFileTest, EverythingElseIsRefusedWithTheReason) {
    // Nobody opens this FIFO for writing, so a plain blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Path("zeros"));
    fs::create_directory(Path("folder"));
    struct Case {
        std::string path;
        std::string error;
    };
    // The file of 11 bytes is one over the limit. The link is judged by what it points to, so it
    // gets the same reason as the device itself.
    const Case cases[] = {
        {Write("big", std::string(11, 'x')), "it is larger than 10 bytes"},
        {Path("missing"), "No such file or directory"},
        {Path("folder"), "it is a folder"},
        {Path("fifo"), "it is not a regular file (a device, a FIFO or a socket)"},
        {"/dev/zero", "it is not a regular file (a device, a FIFO or a socket)"},
        {Path("zeros"), "it is not a regular file (a device, a FIFO or a socket)"},
    };
    for (const Case& c : cases) {
        std::string out = "stale", error;
        EXPECT_FALSE(engine::ReadDataFile(c.path, 10, out, error)) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        // A refusal also empties the output, so a caller cannot mistake old data for the file's.
        EXPECT_EQ(out, "") << c.path;
    }
}

TEST(ByteSizeTest, NamesWholeUnits) {
    EXPECT_EQ(engine::ByteSize(16u << 20), "16 MiB");
    EXPECT_EQ(engine::ByteSize(512u << 10), "512 KiB");
    // 1000 is not a multiple of 1024, so it stays in bytes and is not rounded to a KiB figure.
    EXPECT_EQ(engine::ByteSize(1000), "1000 bytes");
}

}  // namespace
