// Keys as the game sees them. Typed characters arrive as CP932 bytes; cursor
// and function keys end a key wait but never enter a typed line.
#pragma once

#include <string>

namespace zelkora {

struct Key {
    enum class Kind { Char, Enter, Backspace, Escape, Cursor, Function, Interrupt, Other };
    Kind kind = Kind::Other;
    std::string text; // the CP932 bytes of a typed character (Kind::Char)
    int number = 0;   // 1..12 for a function key that is known, else 0

    static Key character(std::string bytes) { return Key{Kind::Char, std::move(bytes)}; }
    static Key of(Kind k) { return Key{k, {}}; }
    static Key function(int n) { return Key{Kind::Function, {}, n}; }
    bool isFunction(int n) const { return kind == Kind::Function && number == n; }
};

} // namespace zelkora
