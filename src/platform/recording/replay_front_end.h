// Plays a recorded game back: a front end that gives the game the recorded
// keys at a steady pace and shows the game on the front end it wraps, whose
// own keys steer the replay (Space pauses and goes on, Enter gives the next
// key at once, Esc or Ctrl+C stops).
#pragma once

#include "platform/recording/forwarding_front_end.h"
#include "platform/recording/recording_format.h"

#include <chrono>
#include <string>

namespace zelkora {

class ReplayFrontEnd final : public ForwardingFrontEnd {
  public:
    ReplayFrontEnd(FrontEnd& shown, Recording recording, int keysPerSecond);

    // The recorded Ctrl+C that comes next, if one does; the keys of the
    // front end shown only steer the replay.
    std::optional<Key> pollKey() override;
    // The next recorded key; throws KeysEnded when the replay stops there.
    Key waitKey() override;
    // Kept to check the recording against; the front end shown is told
    // nothing, since its keys only steer the replay.
    void expectWait(WaitKind kind) override;

    enum class Outcome { Playing, Stopped, RanOut, Misfit };
    Outcome outcome() const { return outcome_; }
    // What to tell the user about how the replay ended (empty while it plays
    // and when the game ended by itself).
    const std::string& message() const { return message_; }

  private:
    // Waits out the pace between two keys; false when the viewer stopped.
    bool pace();
    bool waitWhilePaused();
    [[noreturn]] void end(Outcome outcome, std::string message);
    bool isStop(const Key& key);

    Recording recording_;
    std::chrono::milliseconds interval_;
    std::size_t next_ = 0;
    WaitKind wait_ = WaitKind::Key;
    bool paused_ = false;
    std::optional<Key> ending_;
    Outcome outcome_ = Outcome::Playing;
    std::string message_;
};

} // namespace zelkora
