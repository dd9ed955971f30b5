#include "e2e/x11_close.h"

#include <X11/Xlib.h>

namespace zelkora::testing {

bool askWindowToClose(const std::string& display, const std::string& id) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    ::Window window = std::stoul(id);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    Status sent = XSendEvent(x, window, False, NoEventMask, &event);
    XCloseDisplay(x);
    return sent != 0;
}

} // namespace zelkora::testing
