#include "e2e/desktop_actions.h"

#include <X11/Xlib.h>

#include <vector>

namespace zelkora::testing {
namespace {

std::vector<KeySym> keysymsOf(const std::string& utf8) {
    std::vector<KeySym> keysyms;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        keysyms.push_back(static_cast<KeySym>(0x01000000 | code)); // a Unicode keysym
        i += length;
    }
    return keysyms;
}

} // namespace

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

bool addKeysFor(const std::string& display, const std::string& utf8) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    int first = 0, last = 0, perKey = 0;
    XDisplayKeycodes(x, &first, &last);
    KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(first), last - first + 1, &perKey);
    std::vector<KeySym> wanted = keysymsOf(utf8);
    std::size_t next = 0;
    for (int code = first; code <= last && next < wanted.size(); ++code) {
        bool unused = true;
        for (int k = 0; k < perKey; ++k)
            unused = unused && map[(code - first) * perKey + k] == NoSymbol;
        if (!unused) continue;
        XChangeKeyboardMapping(x, code, 1, &wanted[next++], 1);
    }
    XFree(map);
    XSync(x, False);
    XCloseDisplay(x);
    return next == wanted.size();
}

} // namespace zelkora::testing
