#include "platform/graphics_plane.h"

#include <algorithm>
#include <cstdlib>

namespace zelkora {

void GraphicsPlane::clear() {
    pixels_.fill(0);
    ++generation_;
}

void GraphicsPlane::plot(int x, int y, int colour) {
    if (inside(x, y)) pixels_[y * width + x] = static_cast<std::uint8_t>(colour & 7);
}

void GraphicsPlane::point(int x, int y, int colour) {
    plot(x, y, colour);
    lastX_ = x;
    lastY_ = y;
    ++generation_;
}

// Bresenham over the whole line, clipping each pixel: the pattern keeps its
// phase from the first point even where the line starts off the plane.
void GraphicsPlane::line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern) {
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    for (int step = 0;; ++step) {
        if (pattern & (0x8000u >> (step & 15))) plot(x, y, colour);
        if (x == x2 && y == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    lastX_ = x2;
    lastY_ = y2;
    ++generation_;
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
    int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), width - 1);
    int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), height - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            plot(x, y, colour);
    lastX_ = x2;
    lastY_ = y2;
    ++generation_;
}

// Midpoint circle: the outline only.
void GraphicsPlane::circle(int cx, int cy, int radius, int colour) {
    radius = std::abs(radius);
    int x = radius, y = 0, err = 1 - radius;
    while (x >= y) {
        const int px[8] = {x, y, -y, -x, -x, -y, y, x};
        const int py[8] = {y, x, x, y, -y, -x, -x, -y};
        for (int i = 0; i < 8; ++i)
            plot(cx + px[i], cy + py[i], colour);
        ++y;
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    lastX_ = cx;
    lastY_ = cy;
    ++generation_;
}

} // namespace zelkora
