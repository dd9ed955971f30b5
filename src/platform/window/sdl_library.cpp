#include "platform/window/sdl_library.h"

#include <dlfcn.h>

namespace zelkora {
namespace {

class Finder {
  public:
    explicit Finder(void* library) : library_(library) {}

    template <class Function> void operator()(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(library_, name));
        if (!function && missing_.empty()) missing_ = name;
    }
    const std::string& missing() const { return missing_; }

  private:
    void* library_;
    std::string missing_;
};

} // namespace

std::unique_ptr<const SdlLibrary> SdlLibrary::open(std::string& error) {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        error = std::string("the window needs SDL2: ") + (reason ? reason : "it cannot be opened");
        return nullptr;
    }
    auto sdl = std::make_unique<SdlLibrary>();
    Finder find(library);
    find(sdl->setHint, "SDL_SetHint");
    find(sdl->init, "SDL_Init");
    find(sdl->quit, "SDL_Quit");
    find(sdl->getError, "SDL_GetError");
    find(sdl->getDisplayUsableBounds, "SDL_GetDisplayUsableBounds");
    find(sdl->createWindow, "SDL_CreateWindow");
    find(sdl->hideWindow, "SDL_HideWindow");
    find(sdl->setWindowMinimumSize, "SDL_SetWindowMinimumSize");
    find(sdl->setWindowFullscreen, "SDL_SetWindowFullscreen");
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
    if (!find.missing().empty()) {
        dlclose(library);
        error = "the window needs SDL2 2.0.5 or later: its library lacks " + find.missing();
        return nullptr;
    }
    return sdl;
}

} // namespace zelkora
