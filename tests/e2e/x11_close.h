// Closing a window as a desktop's close button does: the window manager's
// request (WM_DELETE_WINDOW), which the program may answer as it likes.
#pragma once

#include <string>

namespace zelkora::testing {

// Sends the request to the window `id` (as xdotool prints it) on `display`.
bool askWindowToClose(const std::string& display, const std::string& id);

} // namespace zelkora::testing
