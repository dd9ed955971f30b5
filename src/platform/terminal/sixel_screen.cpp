#include "platform/terminal/sixel_screen.h"

#include "platform/picture/cell_composition.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <vector>

namespace zelkora {
namespace {

constexpr int sourceRowHeight = Picture::height / SixelScreen::rows;
// No scale a plausible text area allows is larger.
constexpr int largestScale = largestTextArea / Picture::width;

inline void appendRun(std::string& out, int count, char sixel) {
    if (count >= 4) {
        char digits[12];
        auto end = std::to_chars(std::begin(digits), std::end(digits), count).ptr;
        out += '!';
        out.append(digits, end);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

std::string palette() {
    std::string out;
    for (int c = 0; c < 8; ++c) {
        const Rgb& rgb = digitalColours[c];
        out += '#' + std::to_string(c) + ";2;" + std::to_string(rgb.red * 100 / 255) + ';' +
               std::to_string(rgb.green * 100 / 255) + ';' + std::to_string(rgb.blue * 100 / 255);
    }
    return out;
}

// A layout is held to what a text area can hold: the image, from the
// area's corner, is never larger than a plausible text area.
SixelLayout bounded(SixelLayout layout) {
    layout.scale = std::clamp(layout.scale, 1, largestScale);
    layout.left = std::clamp(layout.left, 0, largestTextArea - Picture::width * layout.scale);
    layout.top = std::clamp(layout.top, 0, largestTextArea - Picture::height * layout.scale);
    return layout;
}

} // namespace

SixelLayout sixelLayout(PixelSize area, PixelSize limit) {
    if (!limit.known()) limit = defaultSixelLimit;
    if (!area.known()) area = {Picture::width, Picture::height};
    const int width = std::min({area.width, limit.width, largestTextArea});
    const int height = std::min({area.height, limit.height, largestTextArea});
    SixelLayout layout;
    layout.scale = std::min(width / Picture::width, height / Picture::height);
    if (!layout.fits()) return {};
    const int pictureWidth = Picture::width * layout.scale;
    const int pictureHeight = Picture::height * layout.scale;
    layout.left =
        std::min((std::min(area.width, largestTextArea) - pictureWidth) / 2, width - pictureWidth);
    layout.top = std::min((std::min(area.height, largestTextArea) - pictureHeight) / 2,
                          height - pictureHeight);
    return layout;
}

// Each band of six pixel rows is worked out on the picture's own columns
// and written in runs scaled up: the work does not grow with the scale.
std::string sixelRows(const Picture& picture, int firstRow, int lastRow, SixelLayout layout) {
    layout = bounded(layout);
    firstRow = std::clamp(firstRow, 1, SixelScreen::rows);
    lastRow = std::clamp(lastRow, firstRow, SixelScreen::rows);
    const int s = layout.scale;
    const int width = layout.left + Picture::width * s;
    const int top = layout.top + (firstRow - 1) * sourceRowHeight * s;
    const int bottom = layout.top + lastRow * sourceRowHeight * s; // one past the last pixel row

    // P2 = 1: pixels no colour sets stay as they are (the rows above `top`,
    // the columns left of the picture).
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(bottom);
    out += palette();
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(Picture::width) * 8);
    for (int band = 0; band * 6 < bottom; ++band) {
        const int y0 = band * 6;
        if (y0 + 6 <= top) {
            out += '-';
            continue;
        }
        // The six bits of each of the picture's columns for each colour.
        std::fill(bits.begin(), bits.end(), 0);
        bool used[8] = {};
        for (int dy = 0; dy < 6; ++dy) {
            const int y = y0 + dy;
            if (y < top || y >= bottom) continue;
            const int sy = (y - layout.top) / s;
            for (int sx = 0; sx < Picture::width; ++sx) {
                const int c = picture.at(sx, sy) & 7;
                bits[static_cast<std::size_t>(c * Picture::width + sx)] |=
                    static_cast<std::uint8_t>(1 << dy);
                used[c] = true;
            }
        }
        bool first = true;
        for (int c = 0; c < 8; ++c) {
            if (!used[c]) continue;
            if (!first) out += '$';
            first = false;
            out += '#';
            out += static_cast<char>('0' + c);
            appendRun(out, layout.left, '?');
            const std::uint8_t* line = &bits[static_cast<std::size_t>(c * Picture::width)];
            int end = Picture::width; // the columns after the last one painted stay as they are
            while (end > 0 && line[end - 1] == 0)
                --end;
            for (int x = 0; x < end;) {
                int run = 1;
                while (x + run < end && line[x + run] == line[x])
                    ++run;
                appendRun(out, run * s, static_cast<char>('?' + line[x]));
                x += run;
            }
        }
        out += '-';
    }
    out += "\x1b\\";
    return out;
}

SixelScreen::SixelScreen(SixelLayout layout) : layout_(bounded(layout)) {}

// Only the rows that changed are copied into the picture as shown, and only
// they are sent; the row of the cursor is made with the cursor drawn in: the
// two lowest pixel rows of its cell in the colour of the text, as in the
// window. Changed rows that lie close together go as one image: each image
// repeats the transparent rows above it.
std::string SixelScreen::update(const Picture& picture, TextCursor cursor) {
    constexpr std::size_t rowSize = static_cast<std::size_t>(sourceRowHeight) * Picture::width;
    std::array<bool, rows + 1> changed{};
    for (int r = 1; r <= rows; ++r) {
        const std::uint8_t* from = &picture.pixels[static_cast<std::size_t>(r - 1) * rowSize];
        std::array<std::uint8_t, rowSize> withCursor;
        if (cursor.row == r) {
            std::memcpy(withCursor.data(), from, rowSize);
            const int left = cellLeftPixel(std::clamp(cursor.column, 1, columns));
            for (int y = cellPixelHeight - textCursorHeight; y < cellPixelHeight; ++y)
                std::fill_n(&withCursor[static_cast<std::size_t>(y * Picture::width + left)],
                            cellPixelWidth, static_cast<std::uint8_t>(cursor.colour & 7));
            from = withCursor.data();
        }
        std::uint8_t* shown = &shown_.pixels[static_cast<std::size_t>(r - 1) * rowSize];
        changed[static_cast<std::size_t>(r)] = !sent_ || std::memcmp(shown, from, rowSize) != 0;
        if (changed[static_cast<std::size_t>(r)]) std::memcpy(shown, from, rowSize);
    }
    std::string out;
    for (int first = 1; first <= rows;) {
        if (!changed[static_cast<std::size_t>(first)]) {
            ++first;
            continue;
        }
        int last = first;
        while (last < rows && changed[static_cast<std::size_t>(last + 1)])
            ++last;
        out += sixelRows(shown_, first, last, layout_);
        first = last + 1;
    }
    sent_ = true;
    return out;
}

} // namespace zelkora
