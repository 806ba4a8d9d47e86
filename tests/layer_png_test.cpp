// The headless driver's PNG dump: a file any viewer reads.
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

uint32_t big32(const std::vector<unsigned char>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

}  // namespace

TEST(layer_png, SignatureHeaderAndStoredPixels) {
    uint32_t pixels[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030, 0xFF405060, 0xFF708090};
    const emu::Surface surface{3, 2, pixels};
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "layer_png_test.png";
    ASSERT_TRUE(headless::savePng(surface, path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    ASSERT_GT(file.size(), 33u);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, file.begin()));
    EXPECT_EQ(big32(file, 8), 13u);
    EXPECT_EQ(std::string(file.begin() + 12, file.begin() + 16), "IHDR");
    EXPECT_EQ(big32(file, 16), 3u);
    EXPECT_EQ(big32(file, 20), 2u);
    EXPECT_EQ(file[24], 8) << "bit depth";
    EXPECT_EQ(file[25], 2) << "RGB";
    EXPECT_EQ(file[28], 0) << "not interlaced";

    // IDAT: a zlib header, one final stored block of the filtered rows, Adler-32.
    const size_t idat = 33;
    EXPECT_EQ(std::string(file.begin() + idat + 4, file.begin() + idat + 8), "IDAT");
    const size_t data = idat + 8;
    EXPECT_EQ((file[data] * 256 + file[data + 1]) % 31, 0) << "zlib header check";
    EXPECT_EQ(file[data + 2], 1) << "final stored block";
    const size_t length = file[data + 3] | file[data + 4] << 8;
    EXPECT_EQ(length, 2u * (1 + 3 * 3));
    EXPECT_EQ((file[data + 5] | file[data + 6] << 8), static_cast<int>(~length & 0xFFFF));
    const std::vector<unsigned char> rows(file.begin() + data + 7, file.begin() + data + 7 + length);
    EXPECT_EQ(rows, (std::vector<unsigned char>{0, 255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                                                0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90}));
    EXPECT_EQ(std::string(file.end() - 8, file.end() - 4), "IEND");
}

TEST(layer_png, AnEmptySurfaceIsNotWritten) {
    EXPECT_FALSE(headless::savePng(emu::Surface{}, "/nonexistent/never.png"));
}
