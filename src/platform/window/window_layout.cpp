#include "platform/window/window_layout.h"

#include "platform/picture/picture.h"

#include <algorithm>
#include <cstdint>

namespace zelkora {

PictureArea pictureArea(int width, int height) {
    int scale = std::max(1, std::min(width / Picture::width, height / Picture::height));
    PictureArea area;
    area.scale = scale;
    area.width = Picture::width * scale;
    area.height = Picture::height * scale;
    area.x = (width - area.width) / 2;
    area.y = (height - area.height) / 2;
    return area;
}

// Counted in 64 bits: a desktop's size is the display's to say.
int openingScale(int desktopWidth, int desktopHeight) {
    constexpr std::int64_t comfortable = 85; // per cent of the desktop
    const std::int64_t width = std::max(desktopWidth, 0) * comfortable / 100;
    const std::int64_t height = std::max(desktopHeight, 0) * comfortable / 100;
    const std::int64_t scale = std::min(width / Picture::width, height / Picture::height);
    return static_cast<int>(std::clamp<std::int64_t>(scale, 1, largestOpeningScale));
}

} // namespace zelkora
