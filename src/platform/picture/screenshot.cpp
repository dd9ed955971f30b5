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

// The picture is written whole before it takes a name, so a full disk
// leaves no broken file and uses up no name; a name taken meanwhile (by
// another picture of the same second) leaves it the next.
std::filesystem::path saveScreenshot(const Picture& picture, int scale, const Clock& clock,
                                     const std::filesystem::path& directory, std::string& error) {
    const std::string name = screenshotName(clock.now());
    const std::string stem = name.substr(0, name.size() - 4);
    auto nameNumber = [&](int n) {
        return directory / (n == 1 ? name : stem + "-" + std::to_string(n) + ".png");
    };
    auto file = WholeFile::begin(nameNumber(1), error);
    if (!file || !writePng(*file, picture, scale, error)) return {};
    for (int n = 1; n < 1000; ++n) {
        switch (file->finishUnderFreeName(nameNumber(n), error)) {
        case WholeFile::Naming::named:
            return nameNumber(n);
        case WholeFile::Naming::taken:
            continue;
        case WholeFile::Naming::failed:
            return {};
        }
    }
    error = nameNumber(1).string() + ": every name of this second is taken";
    return {};
}

std::filesystem::path Screenshots::take(const TextScreen& screen, const GraphicsPlane& plane,
                                        BlinkPhase phase, std::string& error) {
    if (!font_) font_ = Font::installed();
    if (!picture_) picture_ = std::make_unique<Picture>();
    composePicture(*picture_, screen, plane, *font_, phase);
    return take(*picture_, error);
}

} // namespace zelkora
