#include "platform/web/canvas_rows.h"

#include <gtest/gtest.h>

#include <memory>

namespace zelkora {
namespace {

// Pictures whose pixels at the given rows are lit, on a black one.
std::unique_ptr<Picture> litAt(std::initializer_list<std::pair<int, int>> places) {
    auto picture = std::make_unique<Picture>();
    for (auto [x, y] : places)
        picture->at(x, y) = 7;
    return picture;
}

TEST(CanvasRows, OnlyTheTextRowsThatChangedAreSentAndNeighboursGoTogether) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, int>> lit;
        std::vector<RowBand> bands;
    };
    const Case cases[] = {
        {"nothing changed", {}, {}},
        {"one pixel of the first row", {{0, 0}}, {{0, 16}}},
        {"the last pixel of the picture", {{639, 399}}, {{384, 400}}},
        {"the last pixel row of a text row", {{5, 31}}, {{16, 32}}},
        {"two neighbouring text rows", {{5, 31}, {6, 32}}, {{16, 48}}},
        {"two rows apart", {{0, 0}, {0, 40}}, {{0, 16}, {32, 48}}},
        {"every text row",
         {{1, 8},   {1, 24},  {1, 40},  {1, 56},  {1, 72},  {1, 88},  {1, 104}, {1, 120}, {1, 136},
          {1, 152}, {1, 168}, {1, 184}, {1, 200}, {1, 216}, {1, 232}, {1, 248}, {1, 264}, {1, 280},
          {1, 296}, {1, 312}, {1, 328}, {1, 344}, {1, 360}, {1, 376}, {1, 392}},
         {{0, 400}}},
    };
    const auto black = std::make_unique<Picture>();
    for (const Case& c : cases) {
        const auto next = litAt(c.lit);
        EXPECT_EQ(changedRowBands(*black, *next), c.bands) << c.what;
        EXPECT_EQ(changedRowBands(*next, *black), c.bands) << c.what << ", and back";
        EXPECT_TRUE(changedRowBands(*next, *next).empty()) << c.what;
    }
}

} // namespace
} // namespace zelkora
