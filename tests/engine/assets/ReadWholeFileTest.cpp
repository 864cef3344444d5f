/*
 * Reads files back through ReadWholeFile around an inclusive size limit and pins the error text
 * for an oversized file, a missing file and a folder.
 */
#include "engine/assets/ReadWholeFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/LoadError.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

// Returns an empty string when nothing was thrown; exceptions other than LoadError pass through
// and fail the test.
std::string ErrorReading(const std::filesystem::path& file, size_t maxBytes) {
    try {
        ReadWholeFile(file, maxBytes);
    } catch (const LoadError& error) {
        return error.what();
    }
    return "";
}

TEST(ReadWholeFileTest, ReadsEveryByteUpToTheLimitAndRefusesOneMore) {
    Testing::TempFolder folder;
    const std::string file = folder.File("data.bin");
    std::string bytes(40000, 'a');  // more than one chunk of the reader
    // A NUL as the last byte would be lost if the content passed through a C string.
    bytes[39999] = '\0';
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(ReadWholeFile(file), bytes);
    EXPECT_EQ(ReadWholeFile(file, 40000), bytes);
    EXPECT_EQ(ErrorReading(file, 39999), file + ": larger than 39999 bytes");
    EXPECT_EQ(ErrorReading(folder.File("missing.bin"), 10), folder.File("missing.bin") + ": cannot be read");
    EXPECT_EQ(ErrorReading(folder.Path(), 10),
              folder.Path().string() + ": cannot be read: not a regular file")
        << "a folder";
}

}  // namespace
}  // namespace Engine
