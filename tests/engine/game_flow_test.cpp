#include "support/game_harness.h"

#include <gtest/gtest.h>

namespace zelkora::testing {
namespace {

TEST(GameFlow, QuitFromTheMenuEndsTheProgram) {
    GameHarness h;
    h.keys.press().type("9").type("Y");
    ASSERT_TRUE(h.runProgram());
    EXPECT_EQ(h.end.exitStatus, 0);
    EXPECT_EQ(h.end.errorNumber, 0);
}

} // namespace
} // namespace zelkora::testing
