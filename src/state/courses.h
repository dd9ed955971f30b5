// The course table and the game-selection table.
#pragma once

#include <array>
#include <string_view>

namespace zelkora {

struct Course {
    std::string_view name; // one character per target
    int turnCount;
    int goal;
    std::array<int, 8> targets;
};

// Courses 1..3.
const Course& courseEntry(int course);

struct GameChoice {
    int ruleLevel;
    int course;
};

// Menu choices 1..5.
GameChoice gameChoice(int menuChoice);

} // namespace zelkora
