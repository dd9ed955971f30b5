#include "platform/headless/headless_front_end.h"

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

TEST(HeadlessFrontEnd, AnswersNumbersGivenThenEnterEverywhere) {
    HeadlessFrontEnd headless({"4", "12"});
    FixedClock clock;
    Machine machine(headless, clock);
    EXPECT_EQ(machine.waitKey().kind, Key::Kind::Enter);
    EXPECT_EQ(machine.readLine(WaitKind::Line).text, "") << "a typed line gets Enter";
    EXPECT_EQ(machine.readLine(WaitKind::Number).text, "4");
    EXPECT_EQ(machine.waitKey().kind, Key::Kind::Enter);
    EXPECT_EQ(machine.readLine(WaitKind::Number).text, "12");
    EXPECT_EQ(machine.readLine(WaitKind::Number).text, "") << "answers used up";
    EXPECT_EQ(machine.screen.cell(2, 1).byte, '4') << "the answer is typed on the screen";
    EXPECT_FALSE(machine.pollKey());
    EXPECT_FALSE(headless.gaveUp());
}

TEST(HeadlessFrontEnd, GivesUpOnAGameThatKeepsAsking) {
    HeadlessFrontEnd headless;
    FixedClock clock;
    Machine machine(headless, clock);
    int prompts = 0;
    try {
        for (;; ++prompts)
            machine.readLine(WaitKind::Number);
    } catch (const KeysEnded&) {}
    EXPECT_EQ(prompts, HeadlessFrontEnd::patience);
    EXPECT_TRUE(headless.gaveUp());
}

} // namespace
} // namespace zelkora
