// Pictures as PNG files.
#pragma once

#include "platform/picture/picture.h"

#include <filesystem>
#include <string>

namespace zelkora {

// Writes `picture` with every pixel as a `scale` x `scale` square. Gives the
// reason in `error` when the file cannot be written.
bool writePng(const std::filesystem::path& file, const Picture& picture, int scale,
              std::string& error);
// Reads a PNG written by writePng (or any 640x400 PNG of the eight colours).
bool readPng(const std::filesystem::path& file, Picture& picture, std::string& error);

} // namespace zelkora
