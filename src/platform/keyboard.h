// Keys as the game sees them. Typed characters arrive as CP932 bytes; cursor
// and function keys end a key wait but never enter a typed line.
#pragma once

#include <string>

namespace zelkora {

struct Key {
    enum class Kind { Char, Enter, Backspace, Escape, Cursor, Function, Interrupt, Other };
    Kind kind = Kind::Other;
    std::string text; // the CP932 bytes of a typed character (Kind::Char)

    static Key character(std::string bytes) { return Key{Kind::Char, std::move(bytes)}; }
    static Key of(Kind k) { return Key{k, {}}; }
};

// What the game is waiting for when it takes a key: any key, a key of a typed
// line, or a key of a typed number.
enum class WaitKind { Key, Line, Number };

} // namespace zelkora
