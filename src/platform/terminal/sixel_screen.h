// The whole screen as sixel graphics, for a terminal that shows sixel but
// cannot lay them under its text: the composed picture (text in the 16-dot
// font over the graphics, and the text cursor as the window draws it) at a
// whole scale, in the eight colours, in the middle of the terminal painted
// black. Only the rows of cells that changed are sent again.
#pragma once

#include "platform/picture/picture.h"
#include "platform/picture/text_cursor.h"
#include "platform/terminal/graphics_probe.h"

#include <array>
#include <cstdint>
#include <string>

namespace zelkora {

// Where the picture lies in the terminal's text area: `scale` terminal
// pixels a pixel of the picture, its corner `left` and `top` pixels from the
// area's. Scale 0: it does not fit.
struct SixelLayout {
    int scale = 0;
    int left = 0, top = 0;
    bool fits() const { return scale > 0; }
    bool operator==(const SixelLayout&) const = default;
};

// The largest image taken by a terminal that does not say (xterm's own
// default).
inline constexpr PixelSize defaultSixelLimit{1000, 1000};

// The largest whole scale at which the picture fits both the text area and
// the largest image the terminal takes, in the middle of the area as far as
// that image allows: an image starts at the area's corner, so the bars to its
// left and above it count. A text area that is not known takes the picture
// at scale 1 in its corner.
SixelLayout sixelLayout(PixelSize area, PixelSize limit);

class SixelScreen {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    explicit SixelScreen(SixelLayout layout);

    // The bytes that bring the terminal up to the picture with the cursor
    // drawn in; empty when no row changed.
    std::string update(const Picture& picture, TextCursor cursor = {});
    void invalidate() { sent_ = false; }

    // Images are placed at the top left and never scroll the screen; the
    // bands below their first row are left transparent.
    static constexpr const char* enter = "\x1b[?80h";
    static constexpr const char* leave = "\x1b[?80l";

    const SixelLayout& layout() const { return layout_; }

  private:
    SixelLayout layout_;
    // The picture as the terminal shows it, the cursor drawn in.
    Picture shown_;
    bool sent_ = false;
};

// One sixel image of the picture's text rows firstRow..lastRow (1-based),
// placed by `layout` as the part of an image that starts at the area's
// corner: the pixels above the rows and left of the picture are transparent.
std::string sixelRows(const Picture& picture, int firstRow, int lastRow, SixelLayout layout);

} // namespace zelkora
