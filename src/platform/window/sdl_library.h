// SDL2, with the display, sound and input libraries it brings, is opened
// only when the game plays in a window: the game in a terminal starts
// without loading any of them.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace zelkora {

// The SDL functions the window uses, found in the library opened at run
// time. The library stays loaded until the program ends: what SDL set up
// (threads, handlers of the libraries it loaded) may outlive SDL_Quit.
struct SdlLibrary {
    // Nothing, with the reason in `error`, when SDL2 is not installed.
    static std::unique_ptr<const SdlLibrary> open(std::string& error);

    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_Init) init;
    decltype(&SDL_Quit) quit;
    decltype(&SDL_GetError) getError;
    decltype(&SDL_GetDisplayUsableBounds) getDisplayUsableBounds;
    decltype(&SDL_CreateWindow) createWindow;
    decltype(&SDL_HideWindow) hideWindow;
    decltype(&SDL_SetWindowMinimumSize) setWindowMinimumSize;
    decltype(&SDL_SetWindowFullscreen) setWindowFullscreen;
    decltype(&SDL_GetWindowSize) getWindowSize;
    decltype(&SDL_GetWindowSurface) getWindowSurface;
    decltype(&SDL_UpdateWindowSurface) updateWindowSurface;
    decltype(&SDL_UpdateWindowSurfaceRects) updateWindowSurfaceRects;
    decltype(&SDL_MapRGB) mapRGB;
    decltype(&SDL_FillRect) fillRect;
    decltype(&SDL_IntersectRect) intersectRect;
    decltype(&SDL_StartTextInput) startTextInput;
    decltype(&SDL_SetTextInputRect) setTextInputRect;
    decltype(&SDL_PollEvent) pollEvent;
    decltype(&SDL_WaitEventTimeout) waitEventTimeout;
};

} // namespace zelkora
