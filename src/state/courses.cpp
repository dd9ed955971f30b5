#include "state/courses.h"

namespace zelkora {

const Course& courseEntry(int course) {
    static constexpr std::array<Course, 3> courses{{
        {"TARGET", 25, 500, {18, 69, 194, 311, 414, 469, 0, 0}},
        {"PERFECT?", 50, 1000, {184, 194, 222, 414, 594, 694, 720, 894}},
        {"FXX", 4, 35, {5, 11, 16, 0, 0, 0, 0, 0}},
    }};
    return courses.at(static_cast<std::size_t>(course - 1));
}

GameChoice gameChoice(int menuChoice) {
    static constexpr std::array<GameChoice, 5> choices{{{1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 3}}};
    return choices.at(static_cast<std::size_t>(menuChoice - 1));
}

} // namespace zelkora
