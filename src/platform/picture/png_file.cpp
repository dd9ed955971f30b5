#include "platform/picture/png_file.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

namespace zelkora {

namespace {

// libpng reports errors through a longjmp; its message is kept for the user.
void onError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Each piece goes to the file whole; the first that does not stops the
// picture, and the file keeps the reason. Nothing here may need a
// destructor: libpng leaves through a longjmp.
void onWrite(png_structp png, png_bytep bytes, png_size_t length) {
    auto* file = static_cast<WholeFile*>(png_get_io_ptr(png));
    if (!file->write(std::string_view(reinterpret_cast<const char*>(bytes), length)))
        png_error(png, "write failed");
}
void onFlush(png_structp) {}

} // namespace

bool writePng(WholeFile& file, const Picture& picture, int scale, std::string& error) {
    if (scale < 1) scale = 1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    auto width = static_cast<png_uint_32>(Picture::width * scale);
    auto height = static_cast<png_uint_32>(Picture::height * scale);
    std::vector<png_byte> row(width);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = file.failure().empty() ? file.path().string() + ": " + error : file.failure();
        return false;
    }
    png_set_write_fn(png, &file, onWrite, onFlush);
    // A palette of the eight colours: one small byte a pixel before packing.
    png_set_IHDR(png, info, width, height, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[8];
    for (int i = 0; i < 8; ++i)
        palette[i] = {digitalColours[i].red, digitalColours[i].green, digitalColours[i].blue};
    png_set_PLTE(png, info, palette, 8);
    png_write_info(png, info);
    png_set_packing(png);
    for (int y = 0; y < Picture::height; ++y) {
        for (int x = 0; x < Picture::width; ++x)
            std::memset(&row[static_cast<std::size_t>(x * scale)], picture.at(x, y) & 7,
                        static_cast<std::size_t>(scale));
        for (int k = 0; k < scale; ++k)
            png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool writePng(const std::filesystem::path& file, const Picture& picture, int scale,
              std::string& error) {
    auto out = WholeFile::begin(file, error);
    return out && writePng(*out, picture, scale, error) && out->finish(error);
}

namespace {

int nearestColour(png_byte r, png_byte g, png_byte b) {
    return (b >= 128 ? 1 : 0) | (r >= 128 ? 2 : 0) | (g >= 128 ? 4 : 0);
}

} // namespace

bool readPng(const std::filesystem::path& file, Picture& picture, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = file.string() + ": " + image.message;
        return false;
    }
    if (image.width != Picture::width || image.height != Picture::height) {
        png_image_free(&image);
        error = file.string() + ": not a 640x400 picture";
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        error = file.string() + ": " + image.message;
        png_image_free(&image);
        return false;
    }
    for (int i = 0; i < Picture::width * Picture::height; ++i) {
        const png_byte* p = &rgb[static_cast<std::size_t>(i) * 3];
        picture.pixels[i] = static_cast<std::uint8_t>(nearestColour(p[0], p[1], p[2]));
    }
    return true;
}

} // namespace zelkora
