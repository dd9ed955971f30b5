#include "state/courses.h"

#include "state/game_state.h"

#include <algorithm>
#include <span>
#include <stdexcept>

namespace zelkora {
namespace {

constexpr std::array courses{
    Course{"TARGET", 25, 500, {18, 69, 194, 311, 414, 469, 0, 0}},
    Course{"PERFECT?", 50, 1000, {184, 194, 222, 414, 594, 694, 720, 894}},
    Course{"FXX", 4, 35, {5, 11, 16, 0, 0, 0, 0, 0}},
};

std::span<const GameChoice> games() {
    static const GameChoice table[] = {
        {ruleLevel::training, 1, true, "はじめてのあなたに"_sj,
         "　ルール／トレーニングルール　（加減速のみ）　ターン／２５"_sj, "training"},
        {ruleLevel::beginner, 1, true, "ちょっと上をめざしたいあなたに"_sj,
         "　ルール／初級ルール　（加減速＋ターゲット）　ターン／２５"_sj, "beginner"},
        {ruleLevel::beginner, 2, true, "耐久レース（２の耐久コース版）"_sj,
         "　ルール／初級ルール　（加減速＋ターゲット）　ターン／５０"_sj, "endurance"},
        {ruleLevel::advanced, 1, true, "上級レース（１～２（３）をマスターしたらどうぞ）"_sj,
         "　ルール／上級ルール　（加減速＋ターゲット＋レーザー）ターン／２５"_sj, "advanced"},
        {ruleLevel::advanced, 3, false, ""_sj, ""_sj, "choice 5"},
    };
    return table;
}

} // namespace

int courseCount() {
    return static_cast<int>(courses.size());
}

const Course& courseEntry(int course) {
    return courses.at(static_cast<std::size_t>(course - 1));
}

int gameCount() {
    return static_cast<int>(games().size());
}

int listedGameCount() {
    const std::span<const GameChoice> table = games();
    return static_cast<int>(
        std::find_if(table.begin(), table.end(), [](const GameChoice& c) { return !c.listed; }) -
        table.begin());
}

const GameChoice& gameChoice(int menuChoice) {
    const std::span<const GameChoice> table = games();
    if (menuChoice < 1 || menuChoice > gameCount()) throw std::out_of_range("no such game");
    return table[static_cast<std::size_t>(menuChoice - 1)];
}

} // namespace zelkora
