#include "platform/web/web_front_end.h"

#include "platform/web/canvas_rows.h"

#include <emscripten.h>

#include <algorithm>

namespace zelkora {
namespace {

// The page's side: Module.page of web/page.js.

// Shows the picture's pixel rows [top, bottom), colour indices, on the canvas.
EM_JS(void, pagePaint, (const std::uint8_t* pixels, int top, int bottom),
      { Module.page.paint(HEAPU8.subarray(pixels, pixels + 640 * 400), top, bottom); });
// Copies the next input the page holds (one key's bytes as a terminal sends
// them, or typed text in UTF-8) into `buffer`; its length, 0 for none. An
// input longer than the buffer is cut: the page never sends one.
EM_JS(int, pageNextInput, (char* buffer, int size), {
    const bytes = Module.page.nextInput();
    if (!bytes) return 0;
    const n = Math.min(bytes.length, size);
    HEAPU8.set(bytes.subarray(0, n), buffer);
    return n;
});
// Gives the browser back its thread until the page has input or `timeout`
// milliseconds have passed (-1: no limit). No script runs meanwhile: the
// wait is a promise that a key event or a timer resolves.
EM_ASYNC_JS(void, pageWaitInput, (int timeout), { await Module.page.waitInput(timeout); });
// The game waits for a key with its picture shown; the input method's
// candidates go beside the text cursor.
EM_JS(void, pageWaiting, (int cursorRow, int cursorColumn),
      { Module.page.waiting(cursorRow, cursorColumn); });
// F12: the picture for the page to encode as PNG and hand to the browser's
// downloads.
EM_JS(void, pageScreenshot, (const std::uint8_t* pixels, int scale),
      { Module.page.screenshot(HEAPU8.slice(pixels, pixels + 640 * 400), scale); });

} // namespace

WebFrontEnd::WebFrontEnd(const Font& font, const WebSettings& settings)
    : settings_(settings), compositor_(font) {}

void WebFrontEnd::present(const TextScreen& screen, const GraphicsPlane& plane) {
    screen_ = &screen;
    plane_ = &plane;
    refresh();
}

std::optional<Key> WebFrontEnd::pollKey() {
    takeInput();
    if (keys_.empty()) return std::nullopt;
    Key key = keys_.front();
    keys_.pop_front();
    return key;
}

Key WebFrontEnd::waitKey() {
    return *waitUntil(std::nullopt);
}

std::optional<Key> WebFrontEnd::waitKeyFor(std::chrono::milliseconds limit) {
    return waitUntil(SteadyClock::now() + limit);
}

std::optional<Key> WebFrontEnd::waitUntil(std::optional<SteadyClock::time_point> deadline) {
    refresh();
    if (screen_) {
        const TextCursor cursor = textCursorOf(*screen_, cursorVisible_);
        pageWaiting(cursor.row, cursor.column);
    }
    for (;;) {
        if (auto key = pollKey()) return key;
        if (deadline && SteadyClock::now() >= *deadline) return std::nullopt;
        pageWaitInput(pageTimeout(deadline));
        refresh();
    }
}

// The page wakes the game for a key, for the next turn of blinking text, or
// at the deadline; with none of them on, only for a key.
int WebFrontEnd::pageTimeout(std::optional<SteadyClock::time_point> deadline) const {
    using std::chrono::milliseconds;
    const auto now = SteadyClock::now();
    std::optional<milliseconds> timeout;
    if (compositor_.hasBlinkingText())
        timeout = std::chrono::ceil<milliseconds>(untilBlinkChange(now - start_));
    if (deadline) {
        const auto left = std::chrono::ceil<milliseconds>(*deadline - now);
        timeout = timeout ? std::min(*timeout, left) : left;
    }
    if (!timeout) return -1;
    return static_cast<int>(std::clamp<std::int64_t>(timeout->count(), 1, 24 * 3600 * 1000));
}

// Every input the page holds, through the terminal's key decoding. The page
// gives whole keys, so no sequence waits for more bytes.
void WebFrontEnd::takeInput() {
    char buffer[256];
    for (int n; (n = pageNextInput(buffer, sizeof buffer)) > 0;) {
        const auto now = SteadyClock::now();
        decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), now);
        while (auto input = decoder_.next(now + KeyDecoder::sequenceWait)) {
            if (input->kind != TerminalInput::Kind::Key) continue;
            if (input->key.isFunction(12))
                saveScreenshot();
            else
                keys_.push_back(input->key);
        }
    }
}

void WebFrontEnd::refresh() {
    if (!screen_ || !plane_) return;
    compositor_.update(*screen_, *plane_, blinkPhaseAt(SteadyClock::now() - start_));
    paint();
}

// Only the text rows whose pixels changed go to the canvas.
void WebFrontEnd::paint() {
    *frame_ = compositor_.picture();
    drawTextCursor(*frame_, textCursorOf(*screen_, cursorVisible_));
    if (!painted_) {
        pagePaint(frame_->pixels.data(), 0, Picture::height);
        painted_ = true;
    } else {
        for (const RowBand& band : changedRowBands(*shown_, *frame_))
            pagePaint(frame_->pixels.data(), band.top, band.bottom);
    }
    std::swap(frame_, shown_);
}

// F12: the composed picture without the cursor, as the other front ends save
// it.
void WebFrontEnd::saveScreenshot() {
    refresh();
    if (painted_) pageScreenshot(compositor_.picture().pixels.data(), settings_.screenshotScale);
}

} // namespace zelkora
