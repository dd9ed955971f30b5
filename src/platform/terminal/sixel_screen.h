// The whole screen as sixel graphics, for a terminal that shows sixel but
// cannot lay them under its text: the composed picture (text in the 16-dot
// font over the graphics) scaled to the terminal's cells, in the eight
// colours. Only the rows of cells that changed are sent again.
#pragma once

#include "platform/picture/picture.h"

#include <array>
#include <cstdint>
#include <string>

namespace zelkora {

class SixelScreen {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    SixelScreen(int cellWidth, int cellHeight) : cellWidth_(cellWidth), cellHeight_(cellHeight) {}

    // The bytes that bring the terminal up to the picture; empty when no row
    // changed.
    std::string update(const Picture& picture);
    void invalidate() { sent_ = false; }

    // Images are placed at the top left and never scroll the screen; the
    // bands below their first row are left transparent.
    static constexpr const char* enter = "\x1b[?80h";
    static constexpr const char* leave = "\x1b[?80l";

    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }

  private:
    bool rowChanged(const Picture& picture, int row) const;

    int cellWidth_, cellHeight_;
    Picture last_;
    bool sent_ = false;
};

// One sixel image of the picture's text rows firstRow..lastRow (1-based),
// scaled to cells of the given size and placed as the part of a screen-high
// image that starts at the top (the rows above are transparent).
std::string sixelRows(const Picture& picture, int firstRow, int lastRow, int cellWidth,
                      int cellHeight);

} // namespace zelkora
