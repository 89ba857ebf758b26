// Assets: embedded bytes first, then files through the platform's streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/Assets.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempDir.h"

namespace kh {
namespace {

// Checks where Assets finds its bytes, using real files in a temporary folder. Bytes given to
// Embed hide a file of the same name, and embedding an empty list takes them away again, so one
// name is followed from file to memory and back to file. Embedding is not tied to an object, so
// the first test clears both names before it ends. The second test separates an empty file, which
// is a success, from a missing name, which is a failure.
TEST(AssetsTest, EmbeddedBytesWinOverAFileOfTheSameNameUntilTakenAway) {
    test::TempDir dir;
    std::string name = dir.Path("font.ttf");
    ASSERT_TRUE(Files::WriteAllTextAtomic(name, "from the file"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Assets::Read(name, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "from the file");

    Assets::Embed(name, {'m', 'e', 'm'});
    ASSERT_TRUE(Assets::Read(name, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "mem");
    Assets::Embed("only/in/memory.bin", {1, 2, 3});
    EXPECT_TRUE(Assets::Exists("only/in/memory.bin"));
    ASSERT_TRUE(Assets::Read("only/in/memory.bin", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));

    Assets::Embed(name, {});
    Assets::Embed("only/in/memory.bin", {});
    ASSERT_TRUE(Assets::Read(name, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "from the file");
    EXPECT_FALSE(Assets::Exists("only/in/memory.bin"));
    EXPECT_FALSE(Assets::Read("only/in/memory.bin", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(AssetsTest, AnEmptyFileReadsAsEmptyAndAMissingNameFails) {
    test::TempDir dir;
    ASSERT_TRUE(Files::WriteAllTextAtomic(dir.Path("empty"), ""));
    // Starts with a byte in it, so the emptiness check shows that Read drops old contents.
    std::vector<uint8_t> bytes{9};
    EXPECT_TRUE(Assets::Read(dir.Path("empty"), bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(Assets::Read(dir.Path("missing"), bytes));
    EXPECT_FALSE(Assets::Exists(dir.Path("missing")));
}

}  // namespace
}  // namespace kh
