#include "platform/machine/machine.h"

#include "platform/text/sjis.h"

namespace zelkora {

// The game sees an end request as an interruption: every wait already
// returns to a step boundary on one.
Key Machine::received(Key key) {
    if (key.kind == Key::Kind::End) {
        endRequest_ = key.exitStatus;
        key = Key::of(Key::Kind::Interrupt);
    }
    if (key.kind == Key::Kind::Interrupt) markInterrupt();
    return key;
}

std::optional<Key> Machine::pollKey() {
    if (endRequest_) return received(Key::of(Key::Kind::Interrupt));
    auto key = frontEnd_.pollKey();
    if (key) return received(std::move(*key));
    return key;
}

Key Machine::waitKey(WaitKind kind) {
    present();
    if (endRequest_) return received(Key::of(Key::Kind::Interrupt));
    frontEnd_.expectWait(kind == WaitKind::Key && readingPages_ ? WaitKind::Reading : kind);
    return received(frontEnd_.waitKey());
}

LineInput Machine::readLine(WaitKind kind, std::string typed, int lastColumn) {
    LineInput input{false, std::move(typed)};
    frontEnd_.showCursor(true);
    for (;;) {
        Key key = waitKey(kind);
        if (key.kind == Key::Kind::Interrupt) {
            input.interrupted = true;
            break;
        }
        if (key.kind == Key::Kind::Enter) break;
        if (key.kind == Key::Kind::Backspace && !input.text.empty()) {
            // Remove the last whole character, and its cells on the screen.
            std::size_t last = 0;
            for (std::size_t i = 0; i < input.text.size(); i += charLength(input.text, i))
                last = i;
            int width = static_cast<int>(input.text.size() - last);
            input.text.erase(last);
            int row = screen.cursorRow(), column = screen.cursorColumn() - width;
            if (column < 1) {
                row -= 1;
                column += TextScreen::columns;
            }
            screen.locate(row, column);
            screen.print(std::string(static_cast<std::size_t>(width), ' '));
            screen.locate(row, column);
            continue;
        }
        const auto width = static_cast<int>(key.text.size());
        if (lastColumn > 0 && screen.cursorColumn() + width - 1 > lastColumn) continue;
        if (key.kind == Key::Kind::Char && !key.text.empty()) {
            input.text += key.text;
            screen.print(key.text);
        }
    }
    frontEnd_.showCursor(false);
    // An interrupted line may go on: the cursor stays after its text.
    if (!input.interrupted) screen.newLine();
    return input;
}

} // namespace zelkora
