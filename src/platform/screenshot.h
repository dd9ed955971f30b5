// F12 in every front end: the composed picture into the current directory as
// ZELKORA-YYYYMMDD-HHMMSS.png, named from the machine's clock.
#pragma once

#include "platform/clock.h"
#include "platform/picture.h"

#include <filesystem>
#include <string>

namespace zelkora {

std::string screenshotName(const DateTime& at);

// Saves the picture at `scale` in `directory`. A second picture in the same
// second does not overwrite the first: it gets "-2", "-3", ... before ".png".
// Returns the file written, or an empty path with the reason in `error`.
std::filesystem::path saveScreenshot(const Picture& picture, int scale, const Clock& clock,
                                     const std::filesystem::path& directory, std::string& error);

} // namespace zelkora
