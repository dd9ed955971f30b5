// Pictures as PNG files.
#pragma once

#include "platform/files/whole_file.h"
#include "platform/picture/picture.h"

#include <filesystem>
#include <string>

namespace zelkora {

// Writes `picture` with every pixel as a `scale` x `scale` square into the
// file begun, which the caller then names. Gives the reason in `error` when
// the file cannot be written.
bool writePng(WholeFile& file, const Picture& picture, int scale, std::string& error);
// The same into `file`, whole or not at all (a file that cannot be written
// whole keeps what it had).
bool writePng(const std::filesystem::path& file, const Picture& picture, int scale,
              std::string& error);
// Reads a PNG written by writePng (or any 640x400 PNG of the eight colours).
bool readPng(const std::filesystem::path& file, Picture& picture, std::string& error);

} // namespace zelkora
