// The game table drives the menu, the simulator and --game: each of its rows
// must be a game the rest of the program can play and show.
#include "state/courses.h"
#include "state/game_state.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zelkora {
namespace {

TEST(GameTable, EveryChoicePlaysACourseOfTheCourseTable) {
    ASSERT_GT(gameCount(), 0);
    for (int choice = 1; choice <= gameCount(); ++choice) {
        const GameChoice& game = gameChoice(choice);
        EXPECT_GE(game.course, 1) << choice;
        EXPECT_LE(game.course, courseCount()) << choice;
        EXPECT_GE(game.ruleLevel, ruleLevel::training) << choice;
        EXPECT_LE(game.ruleLevel, ruleLevel::advanced) << choice;
        const Course& course = courseEntry(game.course);
        EXPECT_LE(course.name.size(), course.targets.size()) << "one target per character";
        EXPECT_LE(course.turnCount, maxTurns) << choice;
    }
}

// The menu lists the first games and takes the others unlisted, so its
// prompt "(1-N,9)" names exactly the listed ones; 9 stays the quit.
TEST(GameTable, TheListedGamesComeFirstAndHaveTheirLines) {
    EXPECT_EQ(listedGameCount(), 4);
    EXPECT_LT(gameCount(), 9) << "a game would take the menu's quit";
    for (int choice = 1; choice <= gameCount(); ++choice) {
        const GameChoice& game = gameChoice(choice);
        EXPECT_EQ(game.listed, choice <= listedGameCount()) << choice;
        EXPECT_EQ(!game.title.utf8().empty(), game.listed) << choice;
        EXPECT_EQ(!game.rules.utf8().empty(), game.listed) << choice;
    }
}

TEST(GameTable, EachGameHasANameOfItsOwnInTheSimulatorsReport) {
    std::set<std::string> names;
    for (int choice = 1; choice <= gameCount(); ++choice)
        names.insert(std::string(gameChoice(choice).name));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(gameCount()));
    EXPECT_FALSE(names.count(""));
}

TEST(GameTable, AChoiceOutsideTheTableIsRefused) {
    EXPECT_THROW(gameChoice(0), std::out_of_range);
    EXPECT_THROW(gameChoice(gameCount() + 1), std::out_of_range);
    EXPECT_THROW(courseEntry(courseCount() + 1), std::out_of_range);
}

} // namespace
} // namespace zelkora
