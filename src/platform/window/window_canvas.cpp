#include "platform/window/window_canvas.h"

#include "platform/picture/cell_composition.h"

#include <algorithm>

namespace zelkora {

WindowCanvas::WindowCanvas(const SdlLibrary& sdl, SDL_Window* window)
    : sdl_(sdl), window_(window) {}

void WindowCanvas::paintAll(const Picture& picture, const TextCursor& cursor) {
    // The surface is made anew whenever the window's size changed.
    surface_ = sdl_.getWindowSurface(window_);
    if (!surface_) return;
    for (std::size_t i = 0; i < colours_.size(); ++i)
        colours_[i] = sdl_.mapRGB(surface_->format, digitalColours[i].red, digitalColours[i].green,
                                  digitalColours[i].blue);
    area_ = pictureArea(surface_->w, surface_->h);
    *shown_ = picture;
    cursor_ = cursor;
    sdl_.fillRect(surface_, nullptr, colours_[0]);
    paint(0, 0, Picture::width, Picture::height);
    sdl_.updateWindowSurface(window_);
}

// The changes are looked for one text row (16 pixel rows) at a time, so
// changes in distant rows never send the rows between them.
void WindowCanvas::paintChanges(const Picture& picture, const TextCursor& cursor) {
    if (!surface_) return paintAll(picture, cursor);
    std::vector<SDL_Rect> rects;
    for (int top = 0; top < Picture::height; top += cellPixelHeight) {
        int left = Picture::width, right = 0;
        for (int y = top; y < top + cellPixelHeight; ++y)
            for (int x = 0; x < Picture::width; ++x)
                if (picture.at(x, y) != shown_->at(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
        if (left >= right) continue;
        for (int y = top; y < top + cellPixelHeight; ++y)
            std::copy_n(picture.pixels.begin() + y * Picture::width + left, right - left,
                        shown_->pixels.begin() + y * Picture::width + left);
        rects.push_back(paint(left, top, right, top + cellPixelHeight));
    }
    if (cursor != cursor_) {
        TextCursor old = cursor_;
        cursor_ = cursor;
        if (old.row != 0) rects.push_back(paintCell(old));
        if (cursor.row != 0) rects.push_back(paintCell(cursor));
    }
    send(rects);
}

// Paints the picture's pixels [left, right) x [top, bottom), one rectangle
// for each run of one colour in a row, and the cursor where it lies in
// them. Returns the window's pixels they cover.
SDL_Rect WindowCanvas::paint(int left, int top, int right, int bottom) {
    const int s = area_.scale;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right;) {
            std::uint8_t colour = shown_->at(x, y);
            int end = x + 1;
            while (end < right && shown_->at(end, y) == colour)
                ++end;
            SDL_Rect run{area_.x + x * s, area_.y + y * s, (end - x) * s, s};
            sdl_.fillRect(surface_, &run, colours_[colour & 7]);
            x = end;
        }
    SDL_Rect covered{area_.x + left * s, area_.y + top * s, (right - left) * s, (bottom - top) * s};
    if (cursor_.row != 0) {
        SDL_Rect cursor{area_.x + cellLeftPixel(cursor_.column) * s,
                        area_.y +
                            (cellTopPixel(cursor_.row) + cellPixelHeight - textCursorHeight) * s,
                        cellPixelWidth * s, textCursorHeight * s};
        SDL_Rect within;
        if (sdl_.intersectRect(&cursor, &covered, &within))
            sdl_.fillRect(surface_, &within, colours_[cursor_.colour & 7]);
    }
    return covered;
}

SDL_Rect WindowCanvas::paintCell(const TextCursor& cell) {
    int left = cellLeftPixel(cell.column), top = cellTopPixel(cell.row);
    return paint(left, top, left + cellPixelWidth, top + cellPixelHeight);
}

// Sends the rectangles that lie in the window, cut to it.
void WindowCanvas::send(std::vector<SDL_Rect>& rects) {
    SDL_Rect whole{0, 0, surface_->w, surface_->h};
    std::vector<SDL_Rect> inside;
    for (const SDL_Rect& r : rects) {
        SDL_Rect cut;
        if (sdl_.intersectRect(&r, &whole, &cut)) inside.push_back(cut);
    }
    if (!inside.empty())
        sdl_.updateWindowSurfaceRects(window_, inside.data(), static_cast<int>(inside.size()));
}

} // namespace zelkora
