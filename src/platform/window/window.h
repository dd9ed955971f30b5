// The window front end: the machine's 640x400 picture in a desktop window
// (SDL2), keys from the window's keyboard and input method. It needs no
// terminal.
#pragma once

#include "platform/clock.h"
#include "platform/front_end.h"

#include <memory>
#include <string>

namespace zelkora {

class WindowFrontEnd : public FrontEnd {
  public:
    // Opens the window. Returns nothing, with the reason in `error`, when
    // there is no display to open it on. F12 saves the picture at
    // `screenshotScale`, named by `clock`.
    static std::unique_ptr<WindowFrontEnd> open(const Clock& clock, int screenshotScale,
                                                std::string& error);
    // Closes the window. Safe to call more than once.
    virtual void close() = 0;
};

} // namespace zelkora
