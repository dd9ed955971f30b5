// The course table and the game table: each choice of the game menu with the
// rules and the course it plays. A new course is a row of each, and its texts.
#pragma once

#include "platform/text/text_encoding.h"

#include <array>
#include <string_view>

namespace zelkora {

struct Course {
    std::string_view name; // one character per target
    int turnCount;
    int goal;
    std::array<int, 8> targets;
};

// Courses 1..courseCount().
int courseCount();
const Course& courseEntry(int course);

struct GameChoice {
    int ruleLevel;
    int course;
    bool listed;           // shown in the menu; a choice not listed is still taken
    const GameText& title; // the menu's two lines, empty for a choice not listed
    const GameText& rules;
    std::string_view name; // in the simulator's report
};

// Menu choices 1..gameCount(); the choices listed in the menu come first.
int gameCount();
int listedGameCount();
const GameChoice& gameChoice(int menuChoice);

} // namespace zelkora
