// The window front end: the machine's 640x400 picture in a desktop window
// (SDL2), keys from the window's keyboard and input method. It needs no
// terminal.
#pragma once

#include "platform/machine/clock.h"
#include "platform/machine/front_end.h"

#include <memory>
#include <string>

namespace zelkora {

struct WindowSettings {
    // The window's title, in UTF-8.
    std::string title = "ゼルコラ";
    // F12 saves the composed picture at this many times 640x400 in the
    // current directory.
    int screenshotScale = 1;
};

class WindowFrontEnd : public FrontEnd {
  public:
    // Opens the window. Returns nothing, with the reason in `error`, when
    // there is no display to open it on. Screenshots are named by `clock`.
    static std::unique_ptr<WindowFrontEnd> open(const Clock& clock, const WindowSettings& settings,
                                                std::string& error);
    // Closes the window. Safe to call more than once.
    virtual void close() = 0;
};

} // namespace zelkora
