#include "platform/picture/screenshot.h"

#include "platform/picture/png_file.h"

#include <cstdio>

namespace zelkora {

std::string screenshotName(const DateTime& at) {
    char name[40];
    std::snprintf(name, sizeof name, "ZELKORA-%04d%02d%02d-%02d%02d%02d.png", at.year % 10000,
                  at.month % 100, at.day % 100, at.hour % 100, at.minute % 100, at.second % 100);
    return name;
}

std::filesystem::path saveScreenshot(const Picture& picture, int scale, const Clock& clock,
                                     const std::filesystem::path& directory, std::string& error) {
    std::string name = screenshotName(clock.now());
    std::filesystem::path file = directory / name;
    std::error_code ec;
    std::string stem = name.substr(0, name.size() - 4);
    for (int n = 2; std::filesystem::exists(file, ec) && n < 1000; ++n)
        file = directory / (stem + "-" + std::to_string(n) + ".png");
    if (!writePng(file, picture, scale, error)) return {};
    return file;
}

std::filesystem::path Screenshots::take(const TextScreen& screen, const GraphicsPlane& plane,
                                        BlinkPhase phase, std::string& error) {
    if (!font_) font_ = Font::installed();
    if (!picture_) picture_ = std::make_unique<Picture>();
    composePicture(*picture_, screen, plane, *font_, phase);
    return take(*picture_, error);
}

} // namespace zelkora
