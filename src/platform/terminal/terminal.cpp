#include "platform/terminal/terminal.h"

#include "platform/machine/clock.h"
#include "platform/machine/key_decoder.h"
#include "platform/picture/screenshot.h"
#include "platform/terminal/graphics_probe.h"
#include "platform/terminal/kitty_graphics.h"
#include "platform/terminal/sixel_screen.h"
#include "platform/terminal/terminal_renderer.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace zelkora {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int inFd = STDIN_FILENO;
constexpr int outFd = STDOUT_FILENO;
constexpr int neededColumns = TextScreen::columns;
constexpr int neededRows = TextScreen::rows;
// How long the terminal may take to answer the questions asked at start.
constexpr std::chrono::milliseconds answerWait{200};

// Given back on every way out: drawing released, attributes reset, the
// cursor shown below the game's last row, so the last screen stays visible
// above the shell's prompt; sixel images go back to being placed at the
// cursor. A signal's way out has no time to look for the last row in use
// and goes below row 25.
constexpr const char* releaseSequence = "\x1b[?2026l\x1b[?80l\x1b[0m\x1b[?25h";
constexpr const char* restoreSequence = "\x1b[?2026l\x1b[?80l\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

// The last row that shows anything, text or graphics; 0 for a blank screen.
int lastRowInUse(const TextScreen& screen, const GraphicsPlane& plane) {
    for (int row = TextScreen::rows; row >= 1; --row) {
        for (int column = 1; column <= TextScreen::columns; ++column)
            if (screen.cell(row, column).byte != ' ' ||
                colourReverse(screen.cell(row, column).colour))
                return row;
        static constexpr std::array<std::uint8_t, GraphicsPlane::width * GraphicsPlane::cellHeight>
            black{};
        if (std::memcmp(plane.row((row - 1) * GraphicsPlane::cellHeight), black.data(),
                        black.size()) != 0)
            return row;
    }
    return 0;
}

void writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(outFd, bytes.data(), bytes.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

termios rawSettings(termios t) {
    t.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag = (t.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

// A terminal multiplexer answers for the terminal it runs in but passes
// neither graphics protocol through.
bool insideMultiplexer() {
    const char* term = std::getenv("TERM");
    std::string_view name = term ? term : "";
    return std::getenv("TMUX") || std::getenv("STY") || name.rfind("screen", 0) == 0 ||
           name.rfind("tmux", 0) == 0;
}

class PosixTerminal final : public TerminalFrontEnd {
  public:
    explicit PosixTerminal(const TerminalSettings& settings)
        : settings_(settings), screenshots_(settings.screenshotScale, clock_) {}
    ~PosixTerminal() override { close(); }

    bool take(std::string& error);
    void present(const TextScreen& screen, const GraphicsPlane& plane) override;
    std::optional<Key> pollKey() override { return nextKey(false); }
    std::optional<Key> discardPendingKeys(int most) override;
    Key waitKey() override;
    std::optional<Key> waitKeyFor(std::chrono::milliseconds limit) override {
        return nextKey(true, SteadyClock::now() + limit);
    }
    void showCursor(bool visible) override { cursorVisible_ = visible; }
    void close() override;

  private:
    std::optional<Key> nextKey(bool wait,
                               std::optional<SteadyClock::time_point> until = std::nullopt);
    std::optional<Key> decoded();
    std::optional<Key> dropKeys(std::size_t most = SIZE_MAX);
    void readInput(int timeoutMs);
    void handleEvents();
    void probe();
    bool largeEnough();
    void readSize();
    void checkSize();
    void showSizeMessage();
    void repaint();
    void suspend();
    void takeScreenshot();

    void writeFrame(std::string frame);
    std::string sixelFrame(const TextScreen& screen, const GraphicsPlane& plane);
    bool showsSixel() const { return graphics_ == GraphicsMode::Sixel && sixel_; }
    void placeSixel();
    int untilBlinkChange() const;
    int rowBelowTheGame() const;

    TerminalSettings settings_;
    GraphicsMode graphics_ = GraphicsMode::Braille;
    CellPixels cell_;
    // The terminal's size: cells, and pixels where it says.
    int columns_ = neededColumns, rows_ = neededRows;
    PixelSize reportedPixels_;
    // Kitty: the plane as images under the text, kept only where used.
    std::unique_ptr<KittyGraphics> kitty_;
    // Sixel: the whole screen as the composed picture, while it fits the
    // terminal; braille while it does not.
    PixelSize sixelLimit_;
    std::optional<Font> font_;
    std::unique_ptr<Compositor> compositor_;
    std::unique_ptr<SixelScreen> sixel_;
    bool sixelShown_ = false;
    RendererOptions brailleOptions_;
    termios normal_{};
    int eventFd_ = -1;
    bool open_ = false;
    KeyDecoder decoder_;
    TerminalRenderer renderer_;
    std::deque<Key> keys_;
    std::deque<TerminalInput> answers_;
    StartAnswers startAnswers_;
    const TextScreen* screen_ = nullptr;
    const GraphicsPlane* plane_ = nullptr;
    bool cursorVisible_ = false;
    bool tooSmall_ = false;
    int smallInterrupts_ = 0; // Ctrl+C pressed since the terminal became too small
    std::string sizeMessage_;
    bool probing_ = false;
    SystemClock clock_;
    Screenshots screenshots_;
    SteadyClock::time_point started_ = SteadyClock::now();
};

bool PosixTerminal::take(std::string& error) {
    if (!::isatty(inFd) || !::isatty(outFd)) {
        error = "standard input and output must be a terminal";
        return false;
    }
    if (::tcgetattr(inFd, &normal_) != 0) {
        error = "cannot read the terminal settings";
        return false;
    }
    termios raw = rawSettings(normal_);
    eventFd_ = terminalSignals::install(outFd, normal_, raw, restoreSequence);
    if (eventFd_ < 0 || ::tcsetattr(inFd, TCSANOW, &raw) != 0) {
        terminalSignals::uninstall();
        error = "cannot set up the terminal";
        return false;
    }
    open_ = true;
    probe();
    checkSize();
    // Until the terminal is large enough nothing of the game can be seen;
    // Ctrl+C gives up before anything has begun.
    while (tooSmall_) {
        readInput(-1);
        if (dropKeys()) {
            close();
            error = "interrupted while waiting for a terminal of at least 80x25";
            return false;
        }
    }
    return true;
}

// How this terminal draws an East Asian Ambiguous character (one or two
// columns: the cursor position after it tells), whether it can hold back
// drawing until a frame is complete, and which graphics it shows. One round
// trip: the device attributes, which every terminal answers, come last. No
// answer within a short time leaves the safe choices: drawn so that either
// width keeps the grid, no synchronized output, braille. An answer that comes
// later is dropped whenever it comes.
void PosixTerminal::probe() {
    const bool askGraphics = settings_.graphics != "braille" && settings_.graphics != "none";
    // The cursor is hidden first: the questions draw and erase a character.
    std::string questions = "\x1b[?25l\x1b[?2026$p";
    if (askGraphics) questions += graphicsQuestions;
    questions += "\x1b[H\x1b[2J\xE2\x97\x8B\x1b[6n\r\x1b[2K";
    if (askGraphics) questions += attributesQuestion;
    writeAll(questions);
    startAnswers_.asked();
    RendererOptions options;
    GraphicsAnswers graphics;
    probing_ = true;
    auto deadline = SteadyClock::now() + answerWait;
    bool answered = false;
    while (!(answered && (graphics.complete || !askGraphics)) && SteadyClock::now() < deadline) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        readInput(static_cast<int>(left.count()) + 1);
        while (auto key = decoded())
            keys_.push_back(*key);
        for (const TerminalInput& answer : answers_) {
            if (answer.kind == TerminalInput::Kind::ModeReport && answer.first == 2026)
                options.synchronizedOutput = answer.second == 1 || answer.second == 2;
            if (answer.kind == TerminalInput::Kind::CursorPosition) {
                options.ambiguousNarrow = answer.second == 2;
                answered = true;
            }
            noteGraphicsAnswer(graphics, answer);
        }
        answers_.clear();
    }
    probing_ = false;
    graphics_ = chooseGraphics(settings_.graphics, graphics, insideMultiplexer());
    readSize();
    cell_ = cellPixels(graphics, columns_, rows_);
    brailleOptions_ = options;
    brailleOptions_.withoutGraphics = graphics_ == GraphicsMode::None;
    if (graphics_ == GraphicsMode::Kitty) {
        options.planeUnderText = true;
        options.exactColours = true;
        kitty_ = std::make_unique<KittyGraphics>(cell_);
        renderer_.setOptions(options);
        return;
    }
    renderer_.setOptions(brailleOptions_);
    if (graphics_ == GraphicsMode::Sixel) {
        font_.emplace(Font::installed());
        compositor_ = std::make_unique<Compositor>(*font_);
        // The largest image the terminal takes now, where it says one a
        // screen can hold.
        if (graphics.sixelWidth > 0 && graphics.sixelHeight > 0)
            sixelLimit_ = {std::min(graphics.sixelWidth, largestTextArea),
                           std::min(graphics.sixelHeight, largestTextArea)};
        placeSixel();
    }
}

// The picture at the largest whole scale the terminal's text area and its
// largest image allow; braille where even the machine's own size does not
// fit.
void PosixTerminal::placeSixel() {
    const SixelLayout layout =
        sixelLayout(textArea(cell_, columns_, rows_, reportedPixels_), sixelLimit_);
    if (sixel_ && layout == sixel_->layout()) return;
    if (sixel_) writeAll(SixelScreen::leave);
    sixel_.reset();
    sixelShown_ = false;
    renderer_.invalidate();
    if (layout.fits()) sixel_ = std::make_unique<SixelScreen>(layout);
}

void PosixTerminal::readSize() {
    winsize size{};
    if (::ioctl(outFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return;
    columns_ = size.ws_col;
    rows_ = size.ws_row;
    reportedPixels_ = {size.ws_xpixel, size.ws_ypixel};
}

bool PosixTerminal::largeEnough() {
    winsize size{};
    if (::ioctl(outFd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0)
        return true; // a terminal that does not say is taken at its word
    return size.ws_col >= neededColumns && size.ws_row >= neededRows;
}

// A row of the game's text as UTF-8, cut to `width` columns at a whole
// character, without the blanks at its end.
std::string rowText(const TextScreen& screen, int row, int width) {
    std::string bytes;
    for (int column = 1; column <= std::min(width, TextScreen::columns); ++column) {
        const Cell& cell = screen.cell(row, column);
        if (cell.part == CellPart::Lead && column == width) break;
        bytes.push_back(static_cast<char>(cell.byte));
    }
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return cp932ToUtf8(bytes);
}

// A terminal that is too small shows a plain message in place of the game,
// until it is made larger. A line being typed (the answer to the Ctrl+C
// question among them) is shown in it, with the row above it, so that it
// can be answered; a second Ctrl+C ends the program.
void PosixTerminal::checkSize() {
    bool small = !largeEnough();
    if (small && !tooSmall_) smallInterrupts_ = 0;
    tooSmall_ = small;
    sizeMessage_.clear();
    if (small) showSizeMessage();
}

void PosixTerminal::showSizeMessage() {
    winsize size{};
    ::ioctl(outFd, TIOCGWINSZ, &size);
    std::string message = "zelkora needs a terminal of at least " + std::to_string(neededColumns) +
                          "x" + std::to_string(neededRows) + ".\r\nThis one is " +
                          std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row) +
                          ".\r\nPlease make it larger, or press Ctrl+C" +
                          (smallInterrupts_ > 0 ? " again to end the game." : ".");
    if (screen_ && cursorVisible_ && size.ws_row >= 6) {
        int row = screen_->cursorRow();
        message += "\r\n\r\n";
        if (row > 1) message += rowText(*screen_, row - 1, size.ws_col) + "\r\n";
        message += rowText(*screen_, row, size.ws_col);
    }
    if (message == sizeMessage_) return;
    sizeMessage_ = message;
    writeAll("\x1b[0m\x1b[H\x1b[2J" + message);
    renderer_.invalidate();
}

void PosixTerminal::repaint() {
    renderer_.invalidate();
    if (kitty_) kitty_->invalidate();
    sixelShown_ = false;
    readSize();
    if (graphics_ == GraphicsMode::Sixel) placeSixel();
    if (tooSmall_) {
        sizeMessage_.clear();
        showSizeMessage();
    } else if (screen_ && plane_) {
        present(*screen_, *plane_);
    }
}

void PosixTerminal::present(const TextScreen& screen, const GraphicsPlane& plane) {
    screen_ = &screen;
    plane_ = &plane;
    if (!open_) return;
    if (tooSmall_) {
        showSizeMessage();
        return;
    }
    if (showsSixel()) {
        writeFrame(sixelFrame(screen, plane));
        return;
    }
    // Kitty: the images after the text, since clearing the terminal removes
    // them.
    const std::string images = kitty_ ? kitty_->update(plane) : std::string();
    writeFrame(renderer_.render(
        screen, plane, CursorRequest{cursorVisible_, screen.cursorRow(), screen.cursorColumn()},
        images));
}

void PosixTerminal::writeFrame(std::string frame) {
    writeAll(frame);
}

// The terminal's own text stays empty: every character is in the picture,
// drawn in the 16-dot font, and so is the text cursor, where a line is typed.
// The terminal is painted black around the picture.
std::string PosixTerminal::sixelFrame(const TextScreen& screen, const GraphicsPlane& plane) {
    std::string frame;
    if (!sixelShown_) {
        frame = "\x1b[0;40m\x1b[?25l\x1b[H\x1b[2J";
        frame += SixelScreen::enter;
        sixel_->invalidate();
        sixelShown_ = true;
    }
    compositor_->update(screen, plane, blinkPhaseAt(SteadyClock::now() - started_));
    frame += sixel_->update(compositor_->picture(), textCursorOf(screen, cursorVisible_));
    return frame;
}

// Milliseconds until blinking text in the picture turns; -1 when nothing
// blinks (or the terminal blinks it itself).
int PosixTerminal::untilBlinkChange() const {
    if (!showsSixel() || !compositor_->hasBlinkingText()) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(
        zelkora::untilBlinkChange(SteadyClock::now() - started_));
    return static_cast<int>(std::max<std::int64_t>(left.count(), 1));
}

Key PosixTerminal::waitKey() {
    for (;;)
        if (auto key = nextKey(true)) return *key;
}

// Milliseconds from now to `at`, never below 0.
int millisecondsUntil(SteadyClock::time_point at) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(at - SteadyClock::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 0));
}

// While the size message is shown only Ctrl+C counts, and the keys of a
// line being typed, which the message shows; a second Ctrl+C ends the game
// as a confirmed interruption does. A wait with an end gives nothing once
// `until` has passed.
std::optional<Key> PosixTerminal::nextKey(bool wait, std::optional<SteadyClock::time_point> until) {
    for (bool polled = false;; polled = true) {
        while (!keys_.empty()) {
            Key key = keys_.front();
            keys_.pop_front();
            if (tooSmall_ && key.kind == Key::Kind::Interrupt && ++smallInterrupts_ > 1)
                return Key::end(0);
            if (!tooSmall_ || cursorVisible_ || key.kind == Key::Kind::Interrupt ||
                key.kind == Key::Kind::End)
                return key;
        }
        if (auto key = decoded()) {
            keys_.push_back(*key);
            continue;
        }
        if (!wait && polled) return std::nullopt;
        if (until && polled && SteadyClock::now() >= *until) return std::nullopt;
        int timeout = wait ? -1 : 0;
        if (wait && until) timeout = millisecondsUntil(*until);
        if (auto deadline = decoder_.deadline(); deadline && wait)
            timeout = timeout < 0 ? millisecondsUntil(*deadline)
                                  : std::min(timeout, millisecondsUntil(*deadline));
        const int blink = wait ? untilBlinkChange() : -1;
        if (blink >= 0 && (timeout < 0 || blink < timeout)) timeout = blink;
        readInput(timeout);
        if (blink >= 0 && screen_ && plane_) present(*screen_, *plane_);
    }
}

// What has arrived is taken in one read that does not wait.
std::optional<Key> PosixTerminal::discardPendingKeys(int most) {
    readInput(0);
    return dropKeys(static_cast<std::size_t>(most));
}

// Drops up to `most` of the keys read so far; gives back an end request or a
// Ctrl+C among them.
std::optional<Key> PosixTerminal::dropKeys(std::size_t most) {
    while (auto key = decoded())
        keys_.push_back(*key);
    std::optional<Key> kept;
    for (; most > 0 && !keys_.empty(); --most) {
        keepThroughDiscard(kept, keys_.front());
        keys_.pop_front();
    }
    return kept;
}

// The next key from the bytes read; Ctrl+L, Ctrl+Z and the terminal's
// answers are dealt with on the way.
std::optional<Key> PosixTerminal::decoded() {
    while (auto input = decoder_.next(SteadyClock::now())) {
        switch (input->kind) {
        case TerminalInput::Kind::Key:
            // A line being typed cannot hold it: the bell says so.
            if (input->key.kind == Key::Kind::Refused && cursorVisible_) writeAll("\a");
            if (!input->key.isFunction(12)) return input->key;
            takeScreenshot();
            break;
        case TerminalInput::Kind::Repaint:
            repaint();
            break;
        case TerminalInput::Kind::Suspend:
            suspend();
            break;
        case TerminalInput::Kind::CursorPosition:
        case TerminalInput::Kind::ModeReport:
        case TerminalInput::Kind::GraphicsReply:
        case TerminalInput::Kind::Attributes:
        case TerminalInput::Kind::CellPixels:
        case TerminalInput::Kind::WindowPixels:
        case TerminalInput::Kind::SixelLimit:
            // Answers that come after the start questions are dropped; a
            // cursor position that answers nothing is F3 with a modifier.
            if (!startAnswers_.isAnswer(*input)) return Key::of(Key::Kind::Function);
            if (probing_) answers_.push_back(*input);
            break;
        }
    }
    return std::nullopt;
}

// F12 is never a key of the game: the picture is saved without a word on the
// screen, and only a failure rings the bell.
void PosixTerminal::takeScreenshot() {
    if (!screen_ || !plane_) return;
    std::string error;
    BlinkPhase phase = blinkPhaseAt(SteadyClock::now() - started_);
    if (screenshots_.take(*screen_, *plane_, phase, error).empty()) writeAll("\a");
}

void PosixTerminal::suspend() {
    // The shell's text would lie over our images.
    if (graphics_ == GraphicsMode::Kitty) writeAll(KittyGraphics::removeAll());
    if (showsSixel()) writeAll(SixelScreen::leave);
    ::kill(0, SIGTSTP);
}

// Waits up to `timeoutMs` (-1: without end) for bytes or a signal's event.
void PosixTerminal::readInput(int timeoutMs) {
    pollfd fds[2] = {{inFd, POLLIN, 0}, {eventFd_, POLLIN, 0}};
    int n = ::poll(fds, 2, timeoutMs);
    if (n <= 0) return;
    if (fds[1].revents & POLLIN) handleEvents();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        char buffer[4096];
        ssize_t got = ::read(inFd, buffer, sizeof buffer);
        if (got > 0) {
            decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(got)),
                          SteadyClock::now());
        } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            // The terminal has gone: end as a hangup does.
            keys_.push_back(Key::end(128 + SIGHUP));
        }
    }
}

void PosixTerminal::handleEvents() {
    char events[64];
    ssize_t n;
    bool resized = false, resumed = false;
    while ((n = ::read(eventFd_, events, sizeof events)) > 0)
        for (ssize_t i = 0; i < n; ++i) {
            if (events[i] == terminalSignals::interruptEvent)
                keys_.push_back(Key::of(Key::Kind::Interrupt));
            if (events[i] == terminalSignals::terminateEvent)
                keys_.push_back(Key::end(128 + SIGTERM));
            if (events[i] == terminalSignals::hangupEvent) keys_.push_back(Key::end(128 + SIGHUP));
            resized = resized || events[i] == terminalSignals::resizeEvent;
            resumed = resumed || events[i] == terminalSignals::resumeEvent;
        }
    if (resized || resumed) {
        checkSize();
        if (!tooSmall_) repaint();
    }
}

// Right below the last row in use, so that what the program says on its way
// out (an error) does not scroll the game's last message away. The sixel
// picture's rows lie where its scale and place put them.
int PosixTerminal::rowBelowTheGame() const {
    if (!screen_ || !plane_ || tooSmall_) return neededRows + 1;
    const int lastRow = lastRowInUse(*screen_, *plane_);
    if (!showsSixel()) return lastRow + 1;
    if (!cell_.known()) return neededRows + 1;
    const SixelLayout& layout = sixel_->layout();
    const std::int64_t bottom =
        layout.top + std::int64_t{lastRow} * GraphicsPlane::cellHeight * layout.scale;
    return static_cast<int>(
               std::min<std::int64_t>((bottom + cell_.height - 1) / cell_.height, rows_)) +
           1;
}

void PosixTerminal::close() {
    if (!open_) return;
    open_ = false;
    const int below = rowBelowTheGame();
    std::string restore = releaseSequence;
    restore += below <= rows_ ? "\x1b[" + std::to_string(below) + ";1H"
                              : "\x1b[" + std::to_string(rows_) + ";1H\r\n";
    terminalSignals::restoreTerminal(restore.c_str());
    terminalSignals::uninstall();
}

} // namespace

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::open(std::string& error,
                                                         const TerminalSettings& settings) {
    auto terminal = std::make_unique<PosixTerminal>(settings);
    if (!terminal->take(error)) return nullptr;
    return terminal;
}

} // namespace zelkora
