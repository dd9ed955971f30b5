#include "platform/terminal/kitty_graphics.h"

#include "platform/picture/picture.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace zelkora {
namespace {

constexpr int width = GraphicsPlane::width;
// Below the cells that have a background colour of their own, so that a
// cell in reverse video hides the plane as the machine's did.
constexpr std::string_view underEverything = "-1073741825";
// The protocol takes the payload in chunks of at most this many bytes.
constexpr std::size_t chunkSize = 4096;

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= bytes[i + 2];
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += i + 1 < bytes.size() ? alphabet[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

std::vector<std::uint8_t> deflate(const std::vector<std::uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

} // namespace

KittyGraphics::KittyGraphics(CellPixels cell) {
    if (cellPixels(GraphicsAnswers{.cellWidth = cell.width, .cellHeight = cell.height},
                   CellMap::columns, CellMap::rows)
            .known()) {
        cellWidth_ = cell.width;
        cellHeight_ = cell.height;
    }
}

// Each output row is made once from its row of the plane; the rows that
// take the same row of the plane are copies of it.
std::string KittyGraphics::band(const GraphicsPlane& plane, int index) {
    const int outWidth = cellWidth_ ? CellMap::columns * cellWidth_ : width;
    const int outHeight = cellHeight_ ? cellHeight_ : bandHeight;
    const std::size_t rowBytes = static_cast<std::size_t>(outWidth) * 3;
    std::vector<std::uint8_t> rgb(rowBytes * static_cast<std::size_t>(outHeight));
    int madeFrom = -1;
    for (int oy = 0; oy < outHeight; ++oy) {
        std::uint8_t* out = &rgb[rowBytes * static_cast<std::size_t>(oy)];
        const int y = index * bandHeight + oy * bandHeight / outHeight;
        if (y == madeFrom) {
            std::memcpy(out, out - rowBytes, rowBytes);
            continue;
        }
        madeFrom = y;
        for (int ox = 0; ox < outWidth; ++ox) {
            const Rgb& c = digitalColours[plane.pixel(ox * width / outWidth, y) & 7];
            *out++ = c.red;
            *out++ = c.green;
            *out++ = c.blue;
        }
    }
    std::vector<std::uint8_t> packed = deflate(rgb);
    const bool compressed = !packed.empty();
    std::string payload = base64(compressed ? packed : rgb);

    const int id = index + 1;
    std::string out = "\x1b[" + std::to_string(id) + ";1H";
    for (std::size_t at = 0; at < payload.size() || at == 0; at += chunkSize) {
        const bool more = at + chunkSize < payload.size();
        out += "\x1b_G";
        if (at == 0) {
            out += "a=T,f=24,s=" + std::to_string(outWidth) + ",v=" + std::to_string(outHeight) +
                   ",i=" + std::to_string(id) + ",p=1,c=80,r=1,z=" + std::string(underEverything) +
                   ",C=1,q=2";
            if (compressed) out += ",o=z";
            out += ',';
        }
        out += more ? "m=1;" : "m=0;";
        out.append(payload, at, chunkSize);
        out += "\x1b\\";
    }
    return out;
}

// A row of the plane is sent again only where an operation wrote into it
// and its pixels differ from those last sent: a chart drawn again as it was
// sends nothing.
std::string KittyGraphics::update(const GraphicsPlane& plane) {
    // The rows shown are another plane's: each is compared.
    if (plane_ != &plane) changes_.forget();
    plane_ = &plane;
    const CellMap written = changes_.take(plane);
    std::string out;
    for (int index = 0; index < bands; ++index) {
        const bool changed = !sent_ || (anyWritten(written, index) && !sameAsSent(plane, index));
        if (!changed) continue;
        std::memcpy(last_[index].data(), plane.row(index * bandHeight), sizeof(Band));
        out += band(plane, index);
    }
    sent_ = true;
    if (out.empty()) return out;
    return "\x1b"
           "7" +
           out +
           "\x1b"
           "8";
}

bool KittyGraphics::anyWritten(const CellMap& written, int index) {
    for (int column = 1; column <= CellMap::columns; ++column)
        if (written.test(index + 1, column)) return true;
    return false;
}

bool KittyGraphics::sameAsSent(const GraphicsPlane& plane, int index) const {
    return std::memcmp(last_[index].data(), plane.row(index * bandHeight), sizeof(Band)) == 0;
}

std::string KittyGraphics::removeAll() {
    return "\x1b_Ga=d,d=A,q=2\x1b\\";
}

} // namespace zelkora
