// --auto-advance: a key wait after a computer player's move or a message
// ends by itself when nobody presses a key; a prompt that needs a person's
// answer, and a page the person asked for, wait for the person.
#include "platform/recording/auto_advance.h"
#include "platform/recording/forwarding_front_end.h"
#include "program/program_run.h"
#include "session/scripted_games.h"
#include "support/case_names.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace zelkora::testing {
namespace {

// A person who answers the prompts of the script and presses nothing else:
// a wait with a limit always runs out.
class OnlyAnswers final : public ForwardingFrontEnd {
  public:
    using ForwardingFrontEnd::ForwardingFrontEnd;
    std::optional<Key> waitKeyFor(std::chrono::milliseconds) override {
        ++waitsRunOut;
        return std::nullopt;
    }
    int waitsRunOut = 0;
};

struct Played {
    bool endedByItself = false;
    int waitsRunOut = 0;
    std::size_t keysLeft = 0;
    WaitKind lastWait = WaitKind::Key;
    std::string screen;
    std::string log;
};

Played play(int seconds, const std::vector<std::string>& arguments,
            const std::function<void(ScriptedFrontEnd&)>& script) {
    TempDirectory dir;
    FixedClock clock({2026, 12, 20, 9, 5, 7}, 1);
    ScriptedFrontEnd keys;
    script(keys);
    OnlyAnswers person(keys);
    LaunchOptions options;
    options.autoAdvance = seconds;
    options.gameArguments = arguments;
    const PlayPlace place{dir.path(), &clock};
    std::string error;
    std::optional<PlayPlan> plan = planPlay(options, error, place);
    EXPECT_TRUE(plan) << error;
    Played played;
    if (!plan) return played;
    try {
        playOn(person, *plan, options, place);
        played.endedByItself = true;
    } catch (const ScriptExhausted&) {}
    played.waitsRunOut = person.waitsRunOut;
    played.keysLeft = keys.pending();
    played.lastWait = keys.wait;
    std::ifstream log(dir.path() / "ZELKORA.LOG", std::ios::binary);
    played.log.assign(std::istreambuf_iterator<char>(log), {});
    return played;
}

// The menu's training game, at the set-up every player a computer.
void computersOnly(ScriptedFrontEnd& keys) {
    keys.type("1");
    keys.type("1").type("3").type("1").type("2").enter();
}

TEST(AutoAdvance, ARaceOfComputersPlaysToItsEndWithNoKeyPressed) {
    Played played = play(1, {"-S8"}, [](ScriptedFrontEnd& keys) {
        computersOnly(keys);
        // After the results, the title goes on by itself to the menu.
        keys.type("9").type("Y");
    });
    EXPECT_TRUE(played.endedByItself);
    EXPECT_EQ(played.keysLeft, 0u);
    EXPECT_GT(played.waitsRunOut, 3 * trainingTurns) << "each move's announcement at least";
    EXPECT_NE(played.log.find(sj("   --- ﾀｰﾝ  25---")), std::string::npos);
    EXPECT_NE(played.log.find(sj("結果ランキング発表")), std::string::npos) << utf8(played.log);
}

TEST(AutoAdvance, OffTheKeyWaitsWaitForAKey) {
    Played played = play(-1, {"-S8"}, [](ScriptedFrontEnd& keys) {
        keys.press();
        computersOnly(keys);
    });
    EXPECT_FALSE(played.endedByItself);
    EXPECT_EQ(played.waitsRunOut, 0);
    EXPECT_EQ(played.lastWait, WaitKind::Key);
}

struct StillWaits {
    const char* name;
    std::function<void(ScriptedFrontEnd&)> keys; // up to the wait that must stay
    WaitKind wait;
};

void PrintTo(const StillWaits& c, std::ostream* os) {
    *os << c.name;
}

class AutoAdvanceLeaves : public ::testing::TestWithParam<StillWaits> {};

// Nobody presses a key there: the game is still waiting when the keys run
// out, at the wait the case names.
TEST_P(AutoAdvanceLeaves, TheWaitToThePerson) {
    Played played = play(0, {"-S8"}, GetParam().keys);
    EXPECT_FALSE(played.endedByItself);
    EXPECT_EQ(played.keysLeft, 0u);
    EXPECT_EQ(played.lastWait, GetParam().wait);
}

void toTheFirstCardPrompt(ScriptedFrontEnd& keys) {
    chooseTraining(keys);
    playAlone(keys);
    keys.enter();
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, AutoAdvanceLeaves,
    ::testing::Values(StillWaits{"theMenu", [](ScriptedFrontEnd&) {}, WaitKind::Number},
                      StillWaits{"aPersonsCardPrompt", toTheFirstCardPrompt, WaitKind::Line},
                      StillWaits{"theNextCardPromptAfterTheAnnouncementWentOn",
                                 [](ScriptedFrontEnd& keys) {
                                     toTheFirstCardPrompt(keys);
                                     keys.type("1");
                                 },
                                 WaitKind::Line},
                      StillWaits{"theRulesThePersonAskedFor",
                                 [](ScriptedFrontEnd& keys) {
                                     toTheFirstCardPrompt(keys);
                                     keys.type("H");
                                 },
                                 WaitKind::Reading},
                      StillWaits{"theScoreThePersonAskedFor",
                                 [](ScriptedFrontEnd& keys) {
                                     toTheFirstCardPrompt(keys);
                                     keys.type("S");
                                 },
                                 WaitKind::Reading}),
    NamedByPrinting());

// A key pressed in time is the key the game takes.
TEST(AutoAdvanceFrontEnd, AKeyPressedInTimeIsTaken) {
    ScriptedFrontEnd keys;
    keys.key(Key::character("q"));
    AutoAdvanceFrontEnd autoAdvance(keys, std::chrono::seconds(5));
    autoAdvance.expectWait(WaitKind::Key);
    EXPECT_EQ(autoAdvance.waitKey().text, "q");
    EXPECT_EQ(autoAdvance.waitKey().kind, Key::Kind::Enter) << "then nothing came in time";
    EXPECT_EQ(keys.wait, WaitKind::Key) << "the front end shown is told of the wait";
}

} // namespace
} // namespace zelkora::testing
