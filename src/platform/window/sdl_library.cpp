#include "platform/window/sdl_library.h"

#include "platform/shared_library.h"

namespace zelkora {

std::unique_ptr<const SdlLibrary> SdlLibrary::open(std::string& error) {
    SharedLibrary library;
    if (!library.open("libSDL2-2.0.so.0", error)) {
        error = "the window needs SDL2: " + error;
        return nullptr;
    }
    auto sdl = std::make_unique<SdlLibrary>();
    auto find = [&library](auto& function, const char* name) { library.find(function, name); };
    find(sdl->setHint, "SDL_SetHint");
    find(sdl->init, "SDL_Init");
    find(sdl->quit, "SDL_Quit");
    find(sdl->getError, "SDL_GetError");
    find(sdl->getDisplayUsableBounds, "SDL_GetDisplayUsableBounds");
    find(sdl->createWindow, "SDL_CreateWindow");
    find(sdl->hideWindow, "SDL_HideWindow");
    find(sdl->setWindowMinimumSize, "SDL_SetWindowMinimumSize");
    find(sdl->setWindowFullscreen, "SDL_SetWindowFullscreen");
    find(sdl->getWindowSize, "SDL_GetWindowSize");
    find(sdl->getWindowSurface, "SDL_GetWindowSurface");
    find(sdl->updateWindowSurface, "SDL_UpdateWindowSurface");
    find(sdl->updateWindowSurfaceRects, "SDL_UpdateWindowSurfaceRects");
    find(sdl->mapRGB, "SDL_MapRGB");
    find(sdl->fillRect, "SDL_FillRect");
    find(sdl->intersectRect, "SDL_IntersectRect");
    find(sdl->startTextInput, "SDL_StartTextInput");
    find(sdl->setTextInputRect, "SDL_SetTextInputRect");
    find(sdl->pollEvent, "SDL_PollEvent");
    find(sdl->waitEventTimeout, "SDL_WaitEventTimeout");
    if (!library.missing().empty()) {
        library.close();
        error = "the window needs SDL2 2.0.5 or later: its library lacks " + library.missing();
        return nullptr;
    }
    return sdl;
}

} // namespace zelkora
