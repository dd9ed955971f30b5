// Keys as the game sees them. Typed characters arrive as CP932 bytes; cursor
// and function keys, and characters the game cannot hold (no CP932 form),
// end a key wait but never enter a typed line.
#pragma once

#include <string>

namespace zelkora {

struct Key {
    enum class Kind { Char, Enter, Backspace, Escape, Cursor, Function, Interrupt, Refused, Other };
    Kind kind = Kind::Other;
    std::string text; // the CP932 bytes of a typed character (Kind::Char)

    static Key character(std::string bytes) { return Key{Kind::Char, std::move(bytes)}; }
    static Key of(Kind k) { return Key{k, {}}; }
};

} // namespace zelkora
