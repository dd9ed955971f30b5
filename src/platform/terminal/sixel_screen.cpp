#include "platform/terminal/sixel_screen.h"

#include "platform/picture/cell_composition.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zelkora {
namespace {

constexpr int sourceRowHeight = Picture::height / SixelScreen::rows;
// No scale a plausible text area allows is larger.
constexpr int largestScale = largestTextArea / Picture::width;

void appendRun(std::string& out, int count, char sixel) {
    if (count >= 4) {
        out += '!';
        out += std::to_string(count);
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
            out += '#' + std::to_string(c);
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

bool SixelScreen::rowChanged(int row) const {
    const std::size_t from = static_cast<std::size_t>(row - 1) * sourceRowHeight * Picture::width;
    const std::size_t size = static_cast<std::size_t>(sourceRowHeight) * Picture::width;
    return std::memcmp(&shown_.pixels[from], &last_.pixels[from], size) != 0;
}

// Changed rows that lie close together go as one image: each image repeats
// the transparent rows above it. The cursor is the two lowest pixel rows of
// its cell in the colour of the text, as in the window.
std::string SixelScreen::update(const Picture& picture, SixelCursor cursor) {
    shown_ = picture;
    if (cursor.row >= 1 && cursor.row <= rows) {
        const int column = std::clamp(cursor.column, 1, columns);
        const int left = cellLeftPixel(column), cellTop = cellTopPixel(cursor.row);
        for (int y = cellTop + cellPixelHeight - textCursorHeight; y < cellTop + cellPixelHeight;
             ++y)
            std::fill_n(&shown_.at(left, y), cellPixelWidth,
                        static_cast<std::uint8_t>(cursor.colour & 7));
    }
    std::string out;
    for (int row = 1; row <= rows;) {
        if (sent_ && !rowChanged(row)) {
            ++row;
            continue;
        }
        int last = row;
        while (last < rows && (!sent_ || rowChanged(last + 1)))
            ++last;
        out += sixelRows(shown_, row, last, layout_);
        row = last + 1;
    }
    last_ = shown_;
    sent_ = true;
    return out;
}

} // namespace zelkora
