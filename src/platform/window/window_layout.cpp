#include "platform/window/window_layout.h"

#include "platform/picture/picture.h"

#include <algorithm>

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

int openingScale(int desktopWidth, int desktopHeight) {
    constexpr int preferred = 2;
    return std::clamp(std::min(desktopWidth / Picture::width, desktopHeight / Picture::height), 1,
                      preferred);
}

} // namespace zelkora
