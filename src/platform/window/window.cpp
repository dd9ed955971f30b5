#include "platform/window/window.h"

#include "platform/compose.h"
#include "platform/compositor.h"
#include "platform/font.h"
#include "platform/screenshot.h"
#include "platform/typed_text.h"
#include "platform/window/close_requests.h"
#include "platform/window/window_keys.h"
#include "platform/window/window_layout.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <utility>
#include <vector>

namespace zelkora {
namespace {

using SteadyClock = std::chrono::steady_clock;

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The text cursor: the two lowest pixel rows of its cell, as the machine
// drew it.
constexpr int cursorTop = cellPixelHeight - 2;

class SdlWindow final : public WindowFrontEnd {
  public:
    SdlWindow(const Clock& clock, int screenshotScale)
        : clock_(clock), screenshotScale_(screenshotScale), font_(Font::installed()),
          compositor_(font_) {}
    ~SdlWindow() override { close(); }

    bool take(std::string& error);
    void present(const TextScreen& screen, const GraphicsPlane& plane) override;
    std::optional<Key> pollKey() override;
    Key waitKey() override;
    void showCursor(bool visible) override;
    void close() override;

  private:
    void handle(const SDL_Event& event);
    void handleKey(const SDL_Keysym& key);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void windowClosed();
    void handlePending();
    std::optional<Key> nextKey();
    std::pair<int, int> cursorNow() const;
    int blinkTimeout() const;
    void refresh();
    void upload();
    void draw();
    void placeInputMethod(const PictureArea& area, int outputWidth);
    void toggleFullScreen();
    void saveScreenshot();

    const Clock& clock_;
    int screenshotScale_;
    Font font_;
    Compositor compositor_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<std::uint32_t> pixels_ =
        std::vector<std::uint32_t>(Picture::width * Picture::height);
    const TextScreen* screen_ = nullptr;
    const GraphicsPlane* plane_ = nullptr;
    std::deque<Key> keys_;
    CloseRequests closes_;
    bool cursorVisible_ = false;
    bool fullScreen_ = false;
    bool needsDraw_ = false;
    bool started_ = false; // SDL is set up and must be shut down
    // Where the text cursor was drawn: {row, column}, row 0 for none.
    std::pair<int, int> cursorDrawn_{0, 0};
    SteadyClock::time_point start_ = SteadyClock::now();
};

bool SdlWindow::take(std::string& error) {
    // A desktop's display only, never a console's framebuffer; closing the
    // window is a question to the player, not the end; a game that waits
    // for a key lets the screen saver come.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window on the display: ") + SDL_GetError();
        return false;
    }
    started_ = true;
    int scale = 2;
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) == 0) scale = openingScale(desktop.w, desktop.h);
    window_ = SDL_CreateWindow("ゼルコラ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               Picture::width * scale, Picture::height * scale,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_)
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, Picture::width, Picture::height);
    if (!texture_) {
        error = std::string("cannot open a window on the display: ") + SDL_GetError();
        close();
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    SDL_SetWindowMinimumSize(window_, Picture::width, Picture::height);
    SDL_StartTextInput();
    if (!font_.missing().empty()) std::fprintf(stderr, "zelkora: %s\n", font_.missing().c_str());
    upload();
    draw();
    return true;
}

void SdlWindow::present(const TextScreen& screen, const GraphicsPlane& plane) {
    screen_ = &screen;
    plane_ = &plane;
    refresh();
}

void SdlWindow::showCursor(bool visible) {
    closes_.cursorShown(visible);
    if (visible == cursorVisible_) return;
    cursorVisible_ = visible;
    needsDraw_ = true;
}

std::optional<Key> SdlWindow::pollKey() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    handlePending();
    return nextKey();
}

// Sleeps in the display's wait: only a key, a change of the window or the
// turn of blinking text wakes it.
Key SdlWindow::waitKey() {
    for (;;) {
        if (auto key = pollKey()) return *key;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, blinkTimeout()))
            handle(event);
        else
            refresh();
    }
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
        // A character the game cannot hold is left out, as in the terminal.
        for (const std::optional<Key>& key : typedCharacters(event.text.text))
            if (key) keys_.push_back(*key);
        break;
    case SDL_KEYDOWN:
        handleKey(event.key.keysym);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        upload();
        needsDraw_ = true;
        break;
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
        needsDraw_ = true;
        break;
    default:
        break;
    }
}

void SdlWindow::windowClosed() {
    if (closes_.windowClosed() == CloseRequests::Outcome::AskQuestion)
        keys_.push_back(Key::of(Key::Kind::Interrupt));
}

void SdlWindow::handlePending() {
    if (cursorDrawn_ != cursorNow()) needsDraw_ = true;
    if (needsDraw_) draw();
}

std::pair<int, int> SdlWindow::cursorNow() const {
    if (!cursorVisible_ || !screen_) return {0, 0};
    return {screen_->cursorRow(), std::min(screen_->cursorColumn(), TextScreen::columns)};
}

// Composes what changed; draws only when the picture did.
void SdlWindow::refresh() {
    if (!screen_ || !plane_) return;
    if (compositor_.update(*screen_, *plane_, blinkPhaseAt(SteadyClock::now() - start_))) {
        upload();
        needsDraw_ = true;
    }
    handlePending();
}

void SdlWindow::upload() {
    const Picture& picture = compositor_.picture();
    std::uint32_t palette[8];
    for (std::size_t i = 0; i < 8; ++i) {
        const Rgb& c = digitalColours[i];
        palette[i] = 0xFF000000u | std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 |
                     std::uint32_t{c.blue};
    }
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = palette[picture.pixels[i] & 7];
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(),
                      Picture::width * static_cast<int>(sizeof(std::uint32_t)));
}

void SdlWindow::draw() {
    needsDraw_ = false;
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    PictureArea area = pictureArea(width, height);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect target{area.x, area.y, area.width, area.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    cursorDrawn_ = cursorNow();
    if (auto [row, column] = cursorDrawn_; row != 0) {
        const Rgb& ink = digitalColours[colourBase(screen_->colour())];
        SDL_Rect cursor{area.x + cellLeftPixel(column) * area.scale,
                        area.y + (cellTopPixel(row) + cursorTop) * area.scale,
                        cellPixelWidth * area.scale, (cellPixelHeight - cursorTop) * area.scale};
        SDL_SetRenderDrawColor(renderer_, ink.red, ink.green, ink.blue, 255);
        SDL_RenderFillRect(renderer_, &cursor);
        placeInputMethod(area, width);
    }
    SDL_RenderPresent(renderer_);
}

// An input method shows what is being composed beside the text cursor.
void SdlWindow::placeInputMethod(const PictureArea& area, int outputWidth) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || outputWidth <= 0) return;
    auto [row, column] = cursorDrawn_;
    auto inWindow = [&](int pixels) { return pixels * windowWidth / outputWidth; };
    SDL_Rect rect{inWindow(area.x + cellLeftPixel(column) * area.scale),
                  inWindow(area.y + cellTopPixel(row) * area.scale),
                  inWindow(cellPixelWidth * area.scale), inWindow(cellPixelHeight * area.scale)};
    SDL_SetTextInputRect(&rect);
}

void SdlWindow::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    needsDraw_ = true;
}

// The picture as it is shown now. Nothing is said on the screen; a
// failure is told where the program was started from.
void SdlWindow::saveScreenshot() {
    refresh();
    std::string error;
    if (zelkora::saveScreenshot(compositor_.picture(), screenshotScale_, clock_, ".", error)
            .empty())
        std::fprintf(stderr, "zelkora: %s\n", error.c_str());
}

void SdlWindow::close() {
    if (!started_) return;
    started_ = false;
    SDL_StopTextInput();
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
}

} // namespace

std::unique_ptr<WindowFrontEnd> WindowFrontEnd::open(const Clock& clock, int screenshotScale,
                                                     std::string& error) {
    if (!environmentSet("DISPLAY") && !environmentSet("WAYLAND_DISPLAY")) {
        error = "--window needs a display, and there is none (neither DISPLAY nor "
                "WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    auto window = std::make_unique<SdlWindow>(clock, screenshotScale);
    if (!window->take(error)) return nullptr;
    return window;
}

} // namespace zelkora
