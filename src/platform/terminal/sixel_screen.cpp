#include "platform/terminal/sixel_screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zelkora {
namespace {

constexpr int sourceRowHeight = Picture::height / SixelScreen::rows;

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

} // namespace

std::string sixelRows(const Picture& picture, int firstRow, int lastRow, int cellWidth,
                      int cellHeight) {
    const int width = SixelScreen::columns * cellWidth;
    const int top = (firstRow - 1) * cellHeight;
    const int bottom = lastRow * cellHeight; // one past the last pixel row
    // The source column and row of every output column and row.
    std::vector<int> sourceX(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        sourceX[static_cast<std::size_t>(x)] = x * Picture::width / width;
    auto sourceY = [&](int y) { return y * Picture::height / (SixelScreen::rows * cellHeight); };

    // P2 = 1: pixels no colour sets stay as they are (the rows above `top`).
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ';' + std::to_string(bottom);
    out += palette();
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(width) * 8);
    for (int band = 0; band * 6 < bottom; ++band) {
        const int y0 = band * 6;
        if (y0 + 6 <= top) {
            out += '-';
            continue;
        }
        // The six bits of each column for each colour.
        std::fill(bits.begin(), bits.end(), 0);
        bool used[8] = {};
        for (int dy = 0; dy < 6; ++dy) {
            const int y = y0 + dy;
            if (y < top || y >= bottom) continue;
            const int sy = sourceY(y);
            for (int x = 0; x < width; ++x) {
                const int c = picture.at(sourceX[static_cast<std::size_t>(x)], sy) & 7;
                bits[static_cast<std::size_t>(c) * width + x] |= static_cast<std::uint8_t>(1 << dy);
                used[c] = true;
            }
        }
        bool first = true;
        for (int c = 0; c < 8; ++c) {
            if (!used[c]) continue;
            if (!first) out += '$';
            first = false;
            out += '#' + std::to_string(c);
            const std::uint8_t* line = &bits[static_cast<std::size_t>(c) * width];
            for (int x = 0; x < width;) {
                int run = 1;
                while (x + run < width && line[x + run] == line[x])
                    ++run;
                appendRun(out, run, static_cast<char>('?' + line[x]));
                x += run;
            }
        }
        out += '-';
    }
    out += "\x1b\\";
    return out;
}

bool SixelScreen::rowChanged(const Picture& picture, int row) const {
    const std::size_t from = static_cast<std::size_t>(row - 1) * sourceRowHeight * Picture::width;
    const std::size_t size = static_cast<std::size_t>(sourceRowHeight) * Picture::width;
    return std::memcmp(&picture.pixels[from], &last_.pixels[from], size) != 0;
}

// Changed rows that lie close together go as one image: each image repeats
// the transparent rows above it.
std::string SixelScreen::update(const Picture& picture) {
    std::string out;
    for (int row = 1; row <= rows;) {
        if (sent_ && !rowChanged(picture, row)) {
            ++row;
            continue;
        }
        int last = row;
        while (last < rows && (!sent_ || rowChanged(picture, last + 1)))
            ++last;
        out += sixelRows(picture, row, last, cellWidth_, cellHeight_);
        row = last + 1;
    }
    last_ = picture;
    sent_ = true;
    return out;
}

} // namespace zelkora
