// Whole pictures compared with files under tests/display/golden/. Setting
// ZELKORA_UPDATE_GOLDEN=1 writes the files from what the code draws now; look
// at the difference before committing it.
#pragma once

#include "platform/machine/graphics_plane.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zelkora::testing {

inline std::filesystem::path goldenPath(const std::string& name) {
    return std::filesystem::path(__FILE__).parent_path() / "golden" / name;
}

inline void expectGolden(const std::string& name, const std::string& actual) {
    std::filesystem::path path = goldenPath(name);
    if (const char* update = std::getenv("ZELKORA_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path << " (ZELKORA_UPDATE_GOLDEN=1 writes it)";
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "picture differs from " << path;
}

// A region of the plane, one character per pixel: '.' for black, else the
// colour's digit.
inline std::string pixelPicture(const GraphicsPlane& plane, int left, int top, int right,
                                int bottom) {
    std::string picture;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            int c = plane.pixel(x, y);
            picture.push_back(c == 0 ? '.' : static_cast<char>('0' + c));
        }
        picture.push_back('\n');
    }
    return picture;
}

} // namespace zelkora::testing
