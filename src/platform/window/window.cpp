#include "platform/window/window.h"

#include "platform/machine/typed_text.h"
#include "platform/picture/cell_composition.h"
#include "platform/picture/compositor.h"
#include "platform/picture/font.h"
#include "platform/picture/screenshot.h"
#include "platform/window/close_requests.h"
#include "platform/window/quit_signals.h"
#include "platform/window/sdl_library.h"
#include "platform/window/window_canvas.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace zelkora {
namespace {

using SteadyClock = std::chrono::steady_clock;

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

class SdlWindow final : public WindowFrontEnd {
  public:
    SdlWindow(std::unique_ptr<const SdlLibrary> sdl, const Clock& clock,
              const WindowSettings& settings)
        : sdl_(std::move(sdl)), title_(settings.title),
          screenshots_(settings.screenshotScale, clock), font_(Font::installed()),
          compositor_(font_) {}
    ~SdlWindow() override { close(); }

    bool take(std::string& error);
    void present(const TextScreen& screen, const GraphicsPlane& plane) override;
    std::optional<Key> pollKey() override;
    Key waitKey() override;
    std::optional<Key> waitKeyFor(std::chrono::milliseconds limit) override {
        return waitUntil(SteadyClock::now() + limit);
    }
    void showCursor(bool visible) override;
    void close() override;

  private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Keysym& key);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void windowClosed();
    void handleEvents();
    std::optional<Key> waitUntil(std::optional<SteadyClock::time_point> deadline);
    std::optional<Key> nextKey();
    TextCursor cursorNow() const;
    int blinkTimeout() const;
    void refresh();
    void placeInputMethod(const TextCursor& cursor);
    void toggleFullScreen();
    void saveScreenshot();

    std::unique_ptr<const SdlLibrary> sdl_;
    std::string title_;
    Screenshots screenshots_;
    Font font_;
    Compositor compositor_;
    SDL_Window* window_ = nullptr;
    std::optional<WindowCanvas> canvas_;
    const TextScreen* screen_ = nullptr;
    const GraphicsPlane* plane_ = nullptr;
    std::deque<Key> keys_;
    CloseRequests closes_;
    bool cursorVisible_ = false;
    bool fullScreen_ = false;
    bool needsPaintAll_ = false;
    bool started_ = false; // SDL is set up and must be shut down
    SteadyClock::time_point start_ = SteadyClock::now();
};

bool SdlWindow::take(std::string& error) {
    // A desktop's display only, never a console's framebuffer; the window's
    // own pixels sent to it as they are (a 3D renderer in between would
    // redraw the whole window for every change); closing the window is a
    // question to the player, and only SIGTERM or SIGINT end the program
    // (SDL's quit event, the two told apart by the signals noted); a game
    // that waits for a key lets the screen saver come.
    sdl_->setHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    sdl_->setHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl_->setHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    sdl_->setHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window plays on when the terminal it was started from is closed.
    std::signal(SIGHUP, SIG_IGN);
    if (sdl_->init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window on the display: ") + sdl_->getError();
        return false;
    }
    started_ = true;
    quitSignals::install();
    int scale = 2;
    SDL_Rect desktop;
    if (sdl_->getDisplayUsableBounds(0, &desktop) == 0) scale = openingScale(desktop.w, desktop.h);
    // On a desktop that scales, the window's pixels are the screen's: the
    // picture's scale is found from them, so it stays sharp.
    window_ = sdl_->createWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 Picture::width * scale, Picture::height * scale,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_ || !sdl_->getWindowSurface(window_)) {
        error = std::string("cannot open a window on the display: ") + sdl_->getError();
        close();
        return false;
    }
    sdl_->setWindowMinimumSize(window_, Picture::width, Picture::height);
    canvas_.emplace(*sdl_, window_);
    canvas_->paintAll(compositor_.picture(), cursorNow());
    sdl_->startTextInput();
    if (!font_.missing().empty()) std::fprintf(stderr, "zelkora: %s\n", font_.missing().c_str());
    return true;
}

void SdlWindow::present(const TextScreen& screen, const GraphicsPlane& plane) {
    screen_ = &screen;
    plane_ = &plane;
    refresh();
}

void SdlWindow::showCursor(bool visible) {
    closes_.cursorShown(visible);
    cursorVisible_ = visible;
}

std::optional<Key> SdlWindow::pollKey() {
    handleEvents();
    return nextKey();
}

Key SdlWindow::waitKey() {
    return *waitUntil(std::nullopt);
}

// Sleeps in the display's wait: only a key, a change of the window, the
// turn of blinking text or the deadline wakes it.
std::optional<Key> SdlWindow::waitUntil(std::optional<SteadyClock::time_point> deadline) {
    for (;;) {
        if (auto key = pollKey()) return key;
        int timeout = blinkTimeout();
        if (deadline) {
            auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*deadline - SteadyClock::now());
            if (left.count() <= 0) return std::nullopt;
            int limit = static_cast<int>(left.count());
            timeout = timeout < 0 ? limit : std::min(timeout, limit);
        }
        SDL_Event event;
        if (sdl_->waitEventTimeout(&event, timeout))
            handle(event);
        else
            refresh();
    }
}

// Every event that is waiting; the window is painted anew when it asked.
void SdlWindow::handleEvents() {
    SDL_Event event;
    while (sdl_->pollEvent(&event))
        handle(event);
    if (needsPaintAll_) refresh();
}

std::optional<Key> SdlWindow::nextKey() {
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

// Milliseconds until the blinking text turns; -1 (no end) when none blinks.
int SdlWindow::blinkTimeout() const {
    if (!compositor_.hasBlinkingText()) return -1;
    auto left =
        std::chrono::ceil<std::chrono::milliseconds>(untilBlinkChange(SteadyClock::now() - start_));
    return static_cast<int>(std::max<std::int64_t>(left.count(), 1));
}

void SdlWindow::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_TEXTINPUT:
        // A character the game cannot hold is a key press but never typed
        // text, as in the terminal.
        for (const std::optional<Key>& key : typedCharacters(event.text.text))
            keys_.push_back(key ? *key : Key::of(Key::Kind::Refused));
        break;
    case SDL_KEYDOWN:
        handleKey(event.key.keysym);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_QUIT: {
        // A quit that no signal asked for is the desktop's, as SIGTERM is.
        const int signal = quitSignals::take();
        keys_.push_back(Key::end(128 + (signal ? signal : SIGTERM)));
        break;
    }
    default:
        break;
    }
}

void SdlWindow::handleKey(const SDL_Keysym& key) {
    WindowKey meaning = windowKeyFor(key.sym, key.mod);
    switch (meaning.kind) {
    case WindowKey::Kind::GameKey:
        keys_.push_back(meaning.key);
        break;
    case WindowKey::Kind::FullScreen:
        toggleFullScreen();
        break;
    case WindowKey::Kind::Screenshot:
        saveScreenshot();
        break;
    case WindowKey::Kind::None:
        break;
    }
}

void SdlWindow::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        windowClosed();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        needsPaintAll_ = true;
        break;
    default:
        break;
    }
}

void SdlWindow::windowClosed() {
    if (closes_.windowClosed() == CloseRequests::Outcome::AskQuestion)
        keys_.push_back(Key::of(Key::Kind::Interrupt));
    else
        keys_.push_back(Key::end(0));
}

TextCursor SdlWindow::cursorNow() const {
    if (!screen_) return {};
    return textCursorOf(*screen_, cursorVisible_);
}

// Composes what changed and shows only that.
void SdlWindow::refresh() {
    if (screen_ && plane_)
        compositor_.update(*screen_, *plane_, blinkPhaseAt(SteadyClock::now() - start_));
    TextCursor cursor = cursorNow();
    if (needsPaintAll_)
        canvas_->paintAll(compositor_.picture(), cursor);
    else
        canvas_->paintChanges(compositor_.picture(), cursor);
    needsPaintAll_ = false;
    if (cursor.row != 0) placeInputMethod(cursor);
}

// An input method shows what is being composed beside the text cursor, in
// the window's coordinates (fewer than its pixels on a desktop that scales).
void SdlWindow::placeInputMethod(const TextCursor& cursor) {
    const PictureArea& area = canvas_->area();
    int width = 0, height = 0;
    sdl_->getWindowSize(window_, &width, &height);
    const SDL_Surface* surface = sdl_->getWindowSurface(window_);
    auto points = [&](int pixels, int windowSize, int surfaceSize) {
        if (!surface || surfaceSize <= 0 || windowSize <= 0) return pixels;
        return static_cast<int>(std::int64_t{pixels} * windowSize / surfaceSize);
    };
    const int w = surface ? surface->w : 0, h = surface ? surface->h : 0;
    SDL_Rect rect{points(area.x + cellLeftPixel(cursor.column) * area.scale, width, w),
                  points(area.y + cellTopPixel(cursor.row) * area.scale, height, h),
                  points(cellPixelWidth * area.scale, width, w),
                  points(cellPixelHeight * area.scale, height, h)};
    sdl_->setTextInputRect(&rect);
}

void SdlWindow::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    sdl_->setWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    needsPaintAll_ = true;
}

// The picture as it is shown now. Nothing is said on the screen; a
// failure is told where the program was started from.
void SdlWindow::saveScreenshot() {
    refresh();
    std::string error;
    if (screenshots_.take(compositor_.picture(), error).empty())
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
}

// SDL wakes its own wait with an event sent to the window over a second
// connection to the display. Destroyed before the display has taken such an
// event, the window would make the display answer with an error that ends
// the program with a failure as SDL shuts down; hidden, it goes away with
// the program.
void SdlWindow::close() {
    if (!started_) return;
    started_ = false;
    quitSignals::uninstall();
    if (window_) {
        sdl_->hideWindow(window_);
        return;
    }
    sdl_->quit();
}

} // namespace

std::unique_ptr<WindowFrontEnd>
WindowFrontEnd::open(const Clock& clock, const WindowSettings& settings, std::string& error) {
    if (!environmentSet("DISPLAY") && !environmentSet("WAYLAND_DISPLAY")) {
        error = "--window needs a display, and there is none (neither DISPLAY nor "
                "WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    std::unique_ptr<const SdlLibrary> sdl = SdlLibrary::open(error);
    if (!sdl) return nullptr;
    auto window = std::make_unique<SdlWindow>(std::move(sdl), clock, settings);
    if (!window->take(error)) return nullptr;
    return window;
}

} // namespace zelkora
