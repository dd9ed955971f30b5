// The browser front end: the machine's 640x400 picture on the page's canvas,
// keys from the page's keyboard, its input method and its on-screen keys.
// The page (web/page.js) holds the canvas and the keys typed; the game waits
// for a key by giving the browser back its thread until one comes.
#pragma once

#include "platform/machine/front_end.h"
#include "platform/machine/key_decoder.h"
#include "platform/picture/compositor.h"
#include "platform/picture/font.h"
#include "platform/picture/text_cursor.h"

#include <chrono>
#include <deque>
#include <memory>

namespace zelkora {

struct WebSettings {
    int screenshotScale = 1;
};

class WebFrontEnd final : public FrontEnd {
  public:
    WebFrontEnd(const Font& font, const WebSettings& settings);

    void present(const TextScreen& screen, const GraphicsPlane& plane) override;
    std::optional<Key> pollKey() override;
    Key waitKey() override;
    std::optional<Key> waitKeyFor(std::chrono::milliseconds limit) override;
    void showCursor(bool visible) override { cursorVisible_ = visible; }

  private:
    using SteadyClock = std::chrono::steady_clock;
    std::optional<Key> waitUntil(std::optional<SteadyClock::time_point> deadline);
    int pageTimeout(std::optional<SteadyClock::time_point> deadline) const;
    void takeInput();
    void refresh();
    void paint();
    void saveScreenshot();

    WebSettings settings_;
    Compositor compositor_;
    KeyDecoder decoder_;
    std::deque<Key> keys_;
    const TextScreen* screen_ = nullptr;
    const GraphicsPlane* plane_ = nullptr;
    // What the canvas shows (the picture with the cursor over it), and the
    // next frame.
    std::unique_ptr<Picture> shown_ = std::make_unique<Picture>();
    std::unique_ptr<Picture> frame_ = std::make_unique<Picture>();
    bool cursorVisible_ = false;
    bool painted_ = false;
    SteadyClock::time_point start_ = SteadyClock::now();
};

} // namespace zelkora
