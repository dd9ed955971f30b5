// The window's pixels: the picture at a whole scale in the middle, black
// bars around it, and the text cursor over it. After the first picture only
// the parts that changed are painted and sent to the display, so blinking
// text costs a few cells, not a frame.
#pragma once

#include "platform/picture/picture.h"
#include "platform/picture/text_cursor.h"
#include "platform/window/sdl_library.h"
#include "platform/window/window_layout.h"

#include <array>
#include <memory>
#include <vector>

namespace zelkora {

class WindowCanvas {
  public:
    WindowCanvas(const SdlLibrary& sdl, SDL_Window* window);

    // Everything anew: when the window appears, is uncovered or resized.
    void paintAll(const Picture& picture, const TextCursor& cursor);
    // Only the pixels that differ from what the window shows.
    void paintChanges(const Picture& picture, const TextCursor& cursor);
    // The picture's place in the window, in the window's pixels.
    const PictureArea& area() const { return area_; }

  private:
    SDL_Rect paint(int left, int top, int right, int bottom);
    SDL_Rect paintCell(const TextCursor& cell);
    void send(std::vector<SDL_Rect>& rects);

    const SdlLibrary& sdl_;
    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    PictureArea area_;
    std::array<std::uint32_t, 8> colours_{};
    std::unique_ptr<Picture> shown_ = std::make_unique<Picture>();
    TextCursor cursor_;
};

} // namespace zelkora
