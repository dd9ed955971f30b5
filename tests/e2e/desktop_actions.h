// What a desktop does to a window that xdotool cannot: the close button's
// request, and a keyboard with keys for the characters a test types.
#pragma once

#include <string>

namespace zelkora::testing {

// Sends the window manager's request to close (WM_DELETE_WINDOW) to the
// window `id` (as xdotool prints it) on `display`; the program may answer
// it as it likes.
bool askWindowToClose(const std::string& display, const std::string& id);

// Gives each character of the UTF-8 text a key of its own on the display's
// keyboard. xdotool types a character without a key by changing the
// keyboard for each one, which a busy program may read only after the next
// change; with a key of its own nothing changes while it types.
bool addKeysFor(const std::string& display, const std::string& utf8);

} // namespace zelkora::testing
