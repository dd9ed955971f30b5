// Where the picture goes in the window: at the largest whole scale that
// fits, in the middle, with black bars around it. A whole scale makes every
// pixel of the machine the same square of the screen's pixels, so nothing
// blurs and the 8:5 shape stays.
#pragma once

namespace zelkora {

struct PictureArea {
    int x = 0, y = 0;          // top left corner in the window's pixels
    int width = 0, height = 0; // the picture's size there
    int scale = 1;
    bool operator==(const PictureArea&) const = default;
};

// The area in an output of `width` x `height` pixels; at least scale 1, which
// an output smaller than the picture shows cut at its edges, centred.
PictureArea pictureArea(int width, int height);

// The scale the window opens at: the largest whole scale at which the
// picture fills no more than 85 % of the usable desktop each way, and at
// least 1.
inline constexpr int largestOpeningScale = 16;
int openingScale(int desktopWidth, int desktopHeight);

} // namespace zelkora
