#include "platform/window/close_requests.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

using Outcome = CloseRequests::Outcome;

TEST(CloseRequests, TheFirstCloseAsksTheSecondEnds) {
    CloseRequests closes;
    EXPECT_EQ(closes.windowClosed(), Outcome::AskQuestion);
    EXPECT_EQ(closes.windowClosed(), Outcome::EndProgram);
}

TEST(CloseRequests, ClosedAgainWhileTheAnswerIsTypedEnds) {
    CloseRequests closes;
    EXPECT_EQ(closes.windowClosed(), Outcome::AskQuestion);
    closes.cursorShown(true); // the question's line
    EXPECT_EQ(closes.windowClosed(), Outcome::EndProgram);
}

TEST(CloseRequests, AfterAnAnswerOtherThanYesTheNextCloseAsksAgain) {
    CloseRequests closes;
    EXPECT_EQ(closes.windowClosed(), Outcome::AskQuestion);
    closes.cursorShown(true);
    closes.cursorShown(false); // "n" and Enter: the game goes on
    EXPECT_EQ(closes.windowClosed(), Outcome::AskQuestion);
}

// Closed while a card is typed: that line ends unanswered, and only the
// question's own line answers.
TEST(CloseRequests, TheLineThatWasBeingTypedIsNoAnswer) {
    CloseRequests closes;
    closes.cursorShown(true); // the card prompt
    EXPECT_EQ(closes.windowClosed(), Outcome::AskQuestion);
    closes.cursorShown(false); // the card line ends, interrupted
    EXPECT_EQ(closes.windowClosed(), Outcome::EndProgram);
    CloseRequests again;
    again.cursorShown(true);
    EXPECT_EQ(again.windowClosed(), Outcome::AskQuestion);
    again.cursorShown(false);
    again.cursorShown(true); // the question
    again.cursorShown(false);
    EXPECT_EQ(again.windowClosed(), Outcome::AskQuestion);
}

} // namespace
} // namespace zelkora
