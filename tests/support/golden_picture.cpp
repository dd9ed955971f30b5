#include "support/golden_picture.h"

#include "platform/picture/png_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zelkora::testing {

namespace {

std::filesystem::path goldenDirectory() {
    return std::filesystem::path(ZELKORA_SOURCE_DIR) / "tests" / "display" / "golden";
}

int differingPixels(const Picture& a, const Picture& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i];
    return n;
}

} // namespace

Picture differencePicture(const Picture& expected, const Picture& actual) {
    Picture d;
    for (std::size_t i = 0; i < d.pixels.size(); ++i)
        d.pixels[i] = expected.pixels[i] != actual.pixels[i] ? 7 : actual.pixels[i] != 0 ? 1 : 0;
    return d;
}

void expectGoldenPicture(const std::string& name, const Picture& actual) {
    std::filesystem::path golden = goldenDirectory() / (name + ".png");
    std::string error;
    if (const char* update = std::getenv("ZELKORA_UPDATE_GOLDEN"); update && *update == '1') {
        ASSERT_TRUE(writePng(golden, actual, 1, error)) << error;
        return;
    }
    Picture expected;
    ASSERT_TRUE(readPng(golden, expected, error))
        << error << " (ZELKORA_UPDATE_GOLDEN=1 writes it)";
    int differing = differingPixels(expected, actual);
    if (differing == 0) return;
    std::filesystem::path out = std::filesystem::current_path() / "golden-pictures";
    std::filesystem::create_directories(out);
    std::filesystem::path actualFile = out / (name + ".actual.png");
    std::filesystem::path differenceFile = out / (name + ".difference.png");
    writePng(actualFile, actual, 1, error);
    writePng(differenceFile, differencePicture(expected, actual), 1, error);
    ADD_FAILURE() << differing << " pixels differ from " << golden << "; the picture made is "
                  << actualFile << ", the difference (white) " << differenceFile;
}

} // namespace zelkora::testing
