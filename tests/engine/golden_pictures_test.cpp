// Whole games seen as the machine showed them: the composed 640x400 picture
// at a few moments, compared with golden PNG pictures.
#include "platform/picture/compositor.h"
#include "support/game_harness.h"
#include "support/golden_picture.h"
#include "support/menu_prompt.h"

#include <gtest/gtest.h>

#include <map>

namespace zelkora::testing {
namespace {

const Font& gameFont() {
    static const Font font = Font::installed();
    return font;
}

// The row that holds `prompt` has nothing typed after it yet (only blanks
// and the frame of its window).
bool awaits(const std::string& screen, const std::string& prompt) {
    std::size_t at = screen.find(prompt);
    if (at == std::string::npos) return false;
    std::size_t end = screen.find('\n', at);
    std::string rest = screen.substr(at + prompt.size(), end - at - prompt.size());
    return rest.find_first_not_of(" |") == std::string::npos;
}

bool has(const std::string& screen, const char* text) {
    return screen.find(text) != std::string::npos;
}

// The first slot of the hand on the screen that holds a speed card
// ("２／加速１", "５／減速－３", "１／加減速０"), so that no laser is fired.
std::string speedCardSlot(const std::string& screen) {
    static const char* digits[] = {"１", "２", "３", "４", "５", "６", "７", "８"};
    for (int slot = 1; slot <= 8; ++slot) {
        std::string label = std::string(digits[slot - 1]) + "／";
        std::size_t at = screen.find(label);
        if (at == std::string::npos) continue;
        std::string card = screen.substr(at + label.size(), 3);
        if (card == "加" || card == "減") return std::to_string(slot);
    }
    return "1";
}

// Plays the game of the menu choice as the human player 1 who always plays
// the first speed card of the hand and answers every other question with
// Enter, and keeps
// the picture of the first wait at which each of the `moments` holds.
class PicturedGame {
  public:
    using Moment = std::function<bool(const std::string& screen)>;

    PicturedGame(std::string menuChoice, std::map<std::string, Moment> moments)
        : choice_(std::move(menuChoice)), moments_(std::move(moments)) {}

    std::map<std::string, Picture> play() {
        next();
        h_.runProgram();
        return pictures_;
    }
    // Where the game stood when the play stopped.
    std::string lastScreen() const { return h_.screenText(); }

  private:
    void next() {
        h_.keys.check([this] {
            look();
            if (pictures_.size() == moments_.size() || h_.keys.waits > maxWaits) return;
            answer();
            next();
        });
    }

    void look() {
        std::string screen = h_.screenText();
        for (const auto& [name, holds] : moments_) {
            if (pictures_.count(name) || !holds(screen)) continue;
            composePicture(pictures_[name], h_.machine.screen, h_.machine.plane, gameFont(),
                           BlinkPhase::Shown);
        }
    }

    void answer() {
        std::string screen = h_.screenText();
        if (awaits(screen, menuPrompt))
            h_.keys.type(choice_);
        else if (awaits(screen, "どのカードを切りますか？"))
            h_.keys.type(speedCardSlot(screen));
        else
            h_.keys.enter();
    }

    static constexpr int maxWaits = 5000;
    GameHarness h_{20261221};
    std::string choice_;
    std::map<std::string, Moment> moments_;
    std::map<std::string, Picture> pictures_;
};

TEST(GoldenPictures, AnAdvancedRaceOfThreePlayers) {
    std::map<std::string, PicturedGame::Moment> moments{
        {"title", [](const std::string& s) { return has(s, "HITANY"); }},
        {"first-chart", [](const std::string& s) { return awaits(s, "どのカードを切りますか？"); }},
        {"missed-target",
         [](const std::string& s) { return has(s, "スピードオーバー！　取れませんでした"); }},
        {"final-results",
         [](const std::string& s) { return has(s, "結果発表") && has(s, "H I T  A N Y"); }},
    };
    PicturedGame game("4", moments);
    std::map<std::string, Picture> pictures = game.play();
    for (const auto& [name, moment] : moments) {
        SCOPED_TRACE(name);
        auto picture = pictures.find(name);
        ASSERT_NE(picture, pictures.end()) << "the game never showed it; it stopped at\n"
                                           << game.lastScreen();
        expectGoldenPicture(name, picture->second);
    }
}

} // namespace
} // namespace zelkora::testing
