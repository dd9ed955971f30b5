#include "platform/machine/graphics_plane.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace zelkora {
namespace {

std::uint8_t colourOf(int colour) {
    return static_cast<std::uint8_t>(colour & 7);
}

} // namespace

CellMap GraphicsPlane::changedSince(std::uint64_t g) const {
    CellMap changed;
    for (int row = 1; row <= CellMap::rows; ++row)
        for (int column = 1; column <= CellMap::columns; ++column)
            if (written_[(row - 1) * CellMap::columns + column - 1] > g) changed.set(row, column);
    return changed;
}

// Cells written since the last clear are the only ones that can hold a lit
// pixel; in each row of cells the pixels from the first of them to the last
// are blackened, since those between are black already.
void GraphicsPlane::clear() {
    begin();
    const std::uint64_t generation = generation_, lastClear = lastClear_;
    for (int row = 0; row < CellMap::rows; ++row) {
        int first = CellMap::columns, last = -1;
        for (int column = 0; column < CellMap::columns; ++column) {
            std::uint64_t& cell = written_[row * CellMap::columns + column];
            if (cell <= lastClear) continue;
            cell = generation;
            first = std::min(first, column);
            last = column;
        }
        if (last < 0) continue;
        for (int y = row * cellHeight; y < (row + 1) * cellHeight; ++y)
            std::memset(&pixels_[y * width + first * cellWidth], 0,
                        static_cast<std::size_t>((last - first + 1) * cellWidth));
    }
    lastClear_ = generation_;
}

void GraphicsPlane::plot(int x, int y, int colour) {
    if (inside(x, y)) pen(colourOf(colour)).plot(x, y);
}

// Marks the cells over a pixel rectangle already clipped to the plane.
void GraphicsPlane::stampCells(int left, int top, int right, int bottom) {
    const std::uint64_t generation = generation_;
    for (int row = top / cellHeight; row <= bottom / cellHeight; ++row)
        for (int column = left / cellWidth; column <= right / cellWidth; ++column)
            written_[row * CellMap::columns + column] = generation;
}

void GraphicsPlane::horizontalSpan(int y, int x1, int x2, std::uint8_t colour) {
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width - 1);
    if (y < 0 || y >= height || left > right) return;
    std::memset(&pixels_[y * width + left], colour, static_cast<std::size_t>(right - left + 1));
    stampCells(left, y, right, y);
}

// A level line laid with its pattern from x1 towards x2, where it is on the
// plane: each run of lit steps is one span.
void GraphicsPlane::levelLine(int y, int x1, int x2, std::uint8_t colour, std::uint16_t pattern) {
    if (y < 0 || y >= height) return;
    const int sx = x1 < x2 ? 1 : -1;
    const int first = sx > 0 ? std::max(0, -x1) : std::max(0, x1 - (width - 1));
    const int last = sx > 0 ? std::min(x2, width - 1) - x1 : x1 - std::max(x2, 0);
    for (int step = first; step <= last;) {
        const std::uint16_t ahead = std::rotl(pattern, step % 16);
        const int lit = std::countl_one(ahead);
        if (lit == 0) {
            step += std::countl_zero(ahead);
            continue;
        }
        const int end = std::min(step + lit - 1, last);
        horizontalSpan(y, x1 + sx * step, x1 + sx * end, colour);
        step = end + 1;
    }
}

void GraphicsPlane::verticalSpan(int x, int y1, int y2, std::uint8_t colour) {
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height - 1);
    if (x < 0 || x >= width || top > bottom) return;
    std::uint8_t* pixel = &pixels_[top * width + x];
    for (int y = top; y <= bottom; ++y, pixel += width)
        *pixel = colour;
    stampCells(x, top, x, bottom);
}

void GraphicsPlane::point(int x, int y, int colour) {
    begin();
    plot(x, y, colour);
    lastX_ = x;
    lastY_ = y;
}

// Bresenham from the first point: the pattern keeps its phase from there
// even where the line starts off the plane. Every step moves one pixel along
// the longer axis and, when the error has grown past half a pixel, one along
// the shorter. A line with both ends on the plane lies wholly on it and is
// drawn without a check per pixel. Both coordinates only ever go one way, so
// the steps of a line on the plane are one run: past it the walk ends.
template <bool clip, bool solidLine>
void GraphicsPlane::bresenham(int x1, int y1, int x2, int y2, std::uint8_t colour,
                              std::uint16_t pattern) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    const bool alongX = dx >= dy;
    const int major = alongX ? dx : dy, minor = alongX ? dy : dx;
    const int majorX = alongX ? sx : 0, majorY = alongX ? 0 : sy;
    const int minorX = alongX ? 0 : sx, minorY = alongX ? sy : 0;
    int err = major - minor, x = x1, y = y1;
    const Pen p = pen(colour);
    bool reached = false;
    for (int step = 0;; ++step) {
        if (clip && !inside(x, y)) {
            if (reached) break;
        } else {
            reached = true;
            if (solidLine || (pattern & 0x8000u)) p.plot(x, y);
        }
        if (step == major) break;
        if (!solidLine) pattern = static_cast<std::uint16_t>(pattern << 1 | pattern >> 15);
        const bool across = 2 * err <= major;
        err += (across ? major : 0) - minor;
        x += majorX + (across ? minorX : 0);
        y += majorY + (across ? minorY : 0);
    }
}

void GraphicsPlane::line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern) {
    begin();
    lastX_ = x2;
    lastY_ = y2;
    const std::uint8_t c = colourOf(colour);
    if (std::max(x1, x2) < 0 || std::min(x1, x2) >= width || std::max(y1, y2) < 0 ||
        std::min(y1, y2) >= height)
        return;
    if (pattern == solid && y1 == y2) return horizontalSpan(y1, x1, x2, c);
    if (y1 == y2) return levelLine(y1, x1, x2, c, pattern);
    if (pattern == solid && x1 == x2) return verticalSpan(x1, y1, y2, c);
    const bool clip = !inside(x1, y1) || !inside(x2, y2);
    if (pattern == solid)
        clip ? bresenham<true, true>(x1, y1, x2, y2, c, pattern)
             : bresenham<false, true>(x1, y1, x2, y2, c, pattern);
    else
        clip ? bresenham<true, false>(x1, y1, x2, y2, c, pattern)
             : bresenham<false, false>(x1, y1, x2, y2, c, pattern);
}

void GraphicsPlane::lineStep(int dx, int dy, int colour, std::uint16_t pattern) {
    line(lastX_, lastY_, lastX_ + dx, lastY_ + dy, colour, pattern);
}

void GraphicsPlane::box(int x1, int y1, int x2, int y2, int colour) {
    line(x1, y1, x2, y1, colour);
    line(x2, y1, x2, y2, colour);
    line(x2, y2, x1, y2, colour);
    line(x1, y2, x1, y1, colour);
}

void GraphicsPlane::filledBox(int x1, int y1, int x2, int y2, int colour) {
    begin();
    lastX_ = x2;
    lastY_ = y2;
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width - 1);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height - 1);
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y)
        std::memset(&pixels_[y * width + left], colourOf(colour),
                    static_cast<std::size_t>(right - left + 1));
    stampCells(left, top, right, bottom);
}

// Midpoint circle: the outline only.
void GraphicsPlane::circle(int cx, int cy, int radius, int colour) {
    begin();
    lastX_ = cx;
    lastY_ = cy;
    radius = std::abs(radius);
    const std::uint8_t c = colourOf(colour);
    const bool clip = !inside(cx - radius, cy - radius) || !inside(cx + radius, cy + radius);
    int x = radius, y = 0, err = 1 - radius;
    const Pen p = pen(c);
    while (x >= y) {
        const int px[8] = {x, y, -y, -x, -x, -y, y, x};
        const int py[8] = {y, x, x, y, -y, -x, -x, -y};
        for (int i = 0; i < 8; ++i)
            if (!clip || inside(cx + px[i], cy + py[i])) p.plot(cx + px[i], cy + py[i]);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
}

CellMap PlaneChanges::take(const GraphicsPlane& plane) {
    CellMap changed;
    if (forgotten_)
        changed.setAll();
    else if (plane_ != &plane)
        changed = plane.changedSince(0);
    else if (seen_ != plane.generation())
        changed = plane.changedSince(seen_);
    forgotten_ = false;
    plane_ = &plane;
    seen_ = plane.generation();
    return changed;
}

} // namespace zelkora
