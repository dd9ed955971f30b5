#include "platform/picture/png_file.h"
#include "platform/picture/screenshot.h"
#include "support/game_harness.h"
#include "support/mounted_disk.h"

#include <gtest/gtest.h>

#include <png.h>

#include <fstream>
#include <random>

namespace zelkora::testing {
namespace {

// Every colour in a stripe, and a lone pixel at each corner.
Picture stripes() {
    Picture p;
    for (int y = 0; y < Picture::height; ++y)
        for (int x = 0; x < Picture::width; ++x)
            p.at(x, y) = static_cast<std::uint8_t>(x / 80);
    p.at(0, 0) = 5;
    p.at(639, 399) = 2;
    return p;
}

struct PngSize {
    png_uint_32 width = 0, height = 0;
};

PngSize sizeOf(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
    PngSize size{image.width, image.height};
    png_image_free(&image);
    return size;
}

TEST(PngFile, APictureComesBackPixelForPixelInItsColours) {
    TempDirectory dir;
    Picture written = stripes();
    std::string error;
    ASSERT_TRUE(writePng(dir.path() / "a.png", written, 1, error)) << error;
    Picture read;
    ASSERT_TRUE(readPng(dir.path() / "a.png", read, error)) << error;
    EXPECT_TRUE(read == written);
    EXPECT_EQ(read.rgb(0, 0), (Rgb{0, 255, 255}));
    EXPECT_EQ(read.rgb(600, 10), (Rgb{255, 255, 255}));
}

TEST(PngFile, AScaledPictureHasSquarePixels) {
    TempDirectory dir;
    std::string error;
    ASSERT_TRUE(writePng(dir.path() / "b.png", stripes(), 3, error)) << error;
    PngSize size = sizeOf(dir.path() / "b.png");
    EXPECT_EQ(size.width, 1920u);
    EXPECT_EQ(size.height, 1200u);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir.path() / "b.png").c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    auto at = [&](int x, int y) { return rgb[static_cast<std::size_t>((y * 1920 + x) * 3 + 1)]; };
    // The cyan corner pixel is 3x3 (green channel 255), its neighbours black.
    EXPECT_EQ(at(0, 0), 255);
    EXPECT_EQ(at(2, 2), 255);
    EXPECT_EQ(at(3, 0), 0);
    EXPECT_EQ(at(0, 3), 0);
}

TEST(PngFile, AFileThatCannotBeWrittenIsAnErrorThatNamesIt) {
    std::string error;
    EXPECT_FALSE(writePng("/nonexistent-directory/c.png", stripes(), 1, error));
    EXPECT_NE(error.find("/nonexistent-directory/c.png"), std::string::npos) << error;
    Picture p;
    EXPECT_FALSE(readPng("/nonexistent-directory/c.png", p, error));
}

TEST(Screenshot, NamedFromTheClock) {
    EXPECT_EQ(screenshotName(DateTime{2026, 12, 21, 4, 5, 9}), "ZELKORA-20261221-040509.png");
}

TEST(Screenshot, ASecondPictureInTheSameSecondKeepsTheFirst) {
    TempDirectory dir;
    FixedClock clock(DateTime{2026, 1, 2, 3, 4, 5});
    std::string error;
    Picture first = stripes();
    Picture second;
    EXPECT_EQ(saveScreenshot(first, 1, clock, dir.path(), error),
              dir.path() / "ZELKORA-20260102-030405.png");
    EXPECT_EQ(saveScreenshot(second, 1, clock, dir.path(), error),
              dir.path() / "ZELKORA-20260102-030405-2.png");
    Picture read;
    ASSERT_TRUE(readPng(dir.path() / "ZELKORA-20260102-030405.png", read, error)) << error;
    EXPECT_TRUE(read == first);
}

TEST(Screenshot, TheScaleOfTheLaunchOptionIsKept) {
    TempDirectory dir;
    FixedClock clock;
    Screenshots shots(2, clock, dir.path());
    TextScreen screen;
    screen.print("ABC");
    GraphicsPlane plane;
    std::string error;
    std::filesystem::path file = shots.take(screen, plane, BlinkPhase::Shown, error);
    ASSERT_FALSE(file.empty()) << error;
    EXPECT_EQ(sizeOf(file).width, 1280u);
    EXPECT_EQ(sizeOf(file).height, 800u);
}

TEST(Screenshot, AnUnwritableDirectoryGivesNoFileAndAReason) {
    FixedClock clock;
    Screenshots shots(1, clock, "/nonexistent-directory");
    std::string error;
    EXPECT_TRUE(shots.take(Picture{}, error).empty());
    EXPECT_FALSE(error.empty());
}

// Pixels that no compression makes small: a picture of some 100 KB.
Picture noise() {
    Picture p;
    std::mt19937 random(7);
    for (auto& pixel : p.pixels)
        pixel = static_cast<std::uint8_t>(random() & 7);
    return p;
}

// F12 on a disk that runs full in the middle of the picture: no broken file
// is left, and none takes a name, so the next picture of the second has the
// first name.
TEST(Screenshot, ADiskThatRunsFullLeavesNoFileAndUsesUpNoName) {
    TempDirectory dir;
    MountedDisk disk(dir.path(), 64 * 4096);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    // Room for a few pages of the picture only.
    std::ofstream(dir.path() / "FILLER", std::ios::binary)
        << std::string(std::filesystem::space(dir.path()).available - 8 * 4096, 'x');
    FixedClock clock(DateTime{2026, 1, 2, 3, 4, 5});
    Screenshots shots(1, clock, dir.path());
    std::string error;
    EXPECT_TRUE(shots.take(noise(), error).empty());
    EXPECT_NE(error.find("ZELKORA-20260102-030405.png: No space left on device"), std::string::npos)
        << error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"FILLER"});

    std::filesystem::remove(dir.path() / "FILLER");
    const Picture picture = noise();
    EXPECT_EQ(shots.take(picture, error), dir.path() / "ZELKORA-20260102-030405.png") << error;
    Picture read;
    ASSERT_TRUE(readPng(dir.path() / "ZELKORA-20260102-030405.png", read, error)) << error;
    EXPECT_TRUE(read == picture);
}

} // namespace
} // namespace zelkora::testing
