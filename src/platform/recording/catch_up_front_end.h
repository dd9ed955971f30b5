// Brings a game back to where it was left: a front end that gives the game a
// recording's keys at once and shows nothing of it, then hands the game to
// the front end it wraps at the wait where the keys end, showing the screen
// as the game stands there.
#pragma once

#include "platform/recording/forwarding_front_end.h"
#include "platform/recording/recording_format.h"

#include <functional>
#include <string>
#include <vector>

namespace zelkora {

class CatchUpFrontEnd final : public ForwardingFrontEnd {
  public:
    CatchUpFrontEnd(FrontEnd& shown, std::vector<RecordedKey> keys);

    // Called once at the hand-over, before the front end shown is told of
    // the wait: what must be set right before a person plays on. It may end
    // the game by throwing KeysEnded, after setting why (misfit).
    void onHandOver(std::function<void()> handOver) { handOver_ = std::move(handOver); }
    bool catchingUp() const { return catchingUp_; }

    // While catching up nothing is shown: the last screen is kept to show
    // at the hand-over.
    void present(const TextScreen& screen, const GraphicsPlane& plane) override;
    std::optional<Key> pollKey() override;
    // The next key of the recording; after them, the keys of the front end
    // shown. Throws KeysEnded when a key does not fit the game's wait.
    Key waitKey() override;
    void expectWait(WaitKind kind) override;
    void showCursor(bool visible) override;

    // Why the keys could not be played to their end; empty while they fit.
    const std::string& misfit() const { return misfit_; }
    // The line of the recording whose key did not fit, or 0.
    int misfitLine() const { return misfitLine_; }
    void setMisfit(std::string why) { misfit_ = std::move(why); }

  private:
    void handOver();

    std::vector<RecordedKey> keys_;
    std::size_t next_ = 0;
    bool catchingUp_ = true;
    std::function<void()> handOver_;
    const TextScreen* screen_ = nullptr;
    const GraphicsPlane* plane_ = nullptr;
    bool cursorVisible_ = false;
    WaitKind wait_ = WaitKind::Key;
    std::string misfit_;
    int misfitLine_ = 0;
};

} // namespace zelkora
