// Keys as the game sees them. Typed characters arrive as CP932 bytes; cursor
// and function keys, and characters the game cannot hold (no CP932 form),
// end a key wait but never enter a typed line. A front end that must end the
// program (a signal, a closed window) delivers Kind::End with the exit
// status; the game ends the orderly way at its next wait.
#pragma once

#include <string>

namespace zelkora {

struct Key {
    enum class Kind {
        Char,
        Enter,
        Backspace,
        Escape,
        Cursor,
        Function,
        Interrupt,
        Refused,
        End,
        Other
    };
    Kind kind = Kind::Other;
    std::string text;   // the CP932 bytes of a typed character (Kind::Char)
    int exitStatus = 0; // the program's exit status (Kind::End)
    int number = 0;     // 1..12 for a function key that is known, else 0

    static Key character(std::string bytes) { return Key{Kind::Char, std::move(bytes), 0, 0}; }
    static Key of(Kind k) { return Key{k, {}, 0, 0}; }
    static Key end(int exitStatus) { return Key{Kind::End, {}, exitStatus, 0}; }
    static Key function(int n) { return Key{Kind::Function, {}, 0, n}; }
    bool isFunction(int n) const { return kind == Kind::Function && number == n; }
};

// What the game is waiting for when it takes a key: any key, a key of a typed
// line, or a key of a typed number. `Reading` is any key too, at a page the
// person asked for (the rules, the score, the memory report): the person
// leaves it when they have read it, and nothing else ends that wait.
enum class WaitKind { Key, Line, Number, Reading };

} // namespace zelkora
