// A front end with no screen and no keyboard: it draws nothing and answers
// every wait as a person who only presses Enter would. The answers to the
// game's number prompts can be given beforehand (the choice of a menu, say);
// once they are used up a number prompt gets Enter as well.
#pragma once

#include "platform/machine/front_end.h"

#include <deque>
#include <string>
#include <vector>

namespace zelkora {

class HeadlessFrontEnd final : public FrontEnd {
  public:
    explicit HeadlessFrontEnd(std::vector<std::string> numberAnswers = {});

    void present(const TextScreen&, const GraphicsPlane&) override {}
    std::optional<Key> pollKey() override { return std::nullopt; }
    // Throws KeysEnded when the game goes on asking for typed input that
    // nobody gives, instead of asking for ever.
    Key waitKey() override;
    std::optional<Key> waitKeyFor(std::chrono::milliseconds) override { return std::nullopt; }
    void expectWait(WaitKind kind) override;
    void showCursor(bool) override {}

    // Prompts answered with a bare Enter in a row after the last given
    // answer, before the front end gives up.
    static constexpr int patience = 200;
    // Whether the front end gave up on a game that kept asking.
    bool gaveUp() const { return gaveUp_; }

  private:
    std::deque<std::string> answers_;
    std::string typing_; // what is left to type of the current answer
    bool inLine_ = false;
    int unansweredPrompts_ = 0;
    bool gaveUp_ = false;
};

} // namespace zelkora
