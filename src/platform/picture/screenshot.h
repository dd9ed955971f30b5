// F12 in every front end: the composed picture into the current directory as
// ZELKORA-YYYYMMDD-HHMMSS.png, named from the machine's clock.
#pragma once

#include "platform/machine/clock.h"
#include "platform/picture/compositor.h"
#include "platform/picture/font.h"
#include "platform/picture/picture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zelkora {

std::string screenshotName(const DateTime& at);

// Saves the picture at `scale` in `directory`. A second picture in the same
// second does not overwrite the first: it gets "-2", "-3", ... before ".png".
// Returns the file written, or an empty path with the reason in `error`.
std::filesystem::path saveScreenshot(const Picture& picture, int scale, const Clock& clock,
                                     const std::filesystem::path& directory, std::string& error);

// What a front end keeps to answer F12.
class Screenshots {
  public:
    explicit Screenshots(int scale, const Clock& clock, std::filesystem::path directory = ".")
        : scale_(scale), clock_(clock), directory_(std::move(directory)) {}

    // The screen model as it is now, composed for the file; the font is read
    // at the first picture, so a front end that never takes one never reads it.
    std::filesystem::path take(const TextScreen& screen, const GraphicsPlane& plane,
                               BlinkPhase phase, std::string& error);
    // A picture the front end has composed already.
    std::filesystem::path take(const Picture& picture, std::string& error) {
        return saveScreenshot(picture, scale_, clock_, directory_, error);
    }

  private:
    int scale_;
    const Clock& clock_;
    std::filesystem::path directory_;
    std::optional<Font> font_;
    std::unique_ptr<Picture> picture_;
};

} // namespace zelkora
