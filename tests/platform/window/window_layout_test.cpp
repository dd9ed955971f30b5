#include "platform/window/window_layout.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

struct AreaCase {
    const char* what;
    int width, height;
    PictureArea area;
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.what;
}

class PictureAreas : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PictureAreas, KeepTheShapeAtAWholeScale) {
    const AreaCase& c = GetParam();
    PictureArea got = pictureArea(c.width, c.height);
    EXPECT_EQ(got, c.area) << got.x << "," << got.y << " " << got.width << "x" << got.height
                           << " scale " << got.scale;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, PictureAreas,
    ::testing::Values(AreaCase{"the window as it opens", 1280, 800, {0, 0, 1280, 800, 2}},
                      AreaCase{"the machine's own size", 640, 400, {0, 0, 640, 400, 1}},
                      AreaCase{"wider: bars left and right", 1920, 800, {320, 0, 1280, 800, 2}},
                      AreaCase{"taller: bars above and below", 1280, 1000, {0, 100, 1280, 800, 2}},
                      AreaCase{"one pixel short of scale 3", 1919, 1200, {319, 200, 1280, 800, 2}},
                      AreaCase{"full HD", 1920, 1080, {320, 140, 1280, 800, 2}},
                      AreaCase{"4K", 3840, 2160, {320, 80, 3200, 2000, 5}},
                      AreaCase{"odd bars round down", 1281, 801, {0, 0, 1280, 800, 2}},
                      AreaCase{"smaller than the picture: scale 1, cut evenly",
                               600,
                               380,
                               {-20, -10, 640, 400, 1}}),
    testing::NamedByPrinting());

// The largest whole scale that leaves 15 % of the usable desktop free.
TEST(OpeningScale, TheLargestThatFitsComfortably) {
    EXPECT_EQ(openingScale(1920, 1080), 2);
    EXPECT_EQ(openingScale(1920, 1050), 2); // a panel takes its part
    EXPECT_EQ(openingScale(2560, 1440), 3);
    EXPECT_EQ(openingScale(3840, 2160), 4); // 4K: 2560x1600
    EXPECT_EQ(openingScale(7680, 4320), 9); // 8K
    EXPECT_EQ(openingScale(1600, 1000), 2);
    EXPECT_EQ(openingScale(1280, 800), 1); // 1280x800 would fill it
    EXPECT_EQ(openingScale(1366, 768), 1);
    EXPECT_EQ(openingScale(320, 200), 1);
    EXPECT_EQ(openingScale(0, -5), 1);
    EXPECT_EQ(openingScale(2147483647, 2147483647), largestOpeningScale);
}

} // namespace
} // namespace zelkora
