#include "platform/recording/replay_front_end.h"

#include <utility>

namespace zelkora {

ReplayFrontEnd::ReplayFrontEnd(FrontEnd& shown, Recording recording, int keysPerSecond)
    : ForwardingFrontEnd(shown), recording_(std::move(recording)),
      interval_(1000 / (keysPerSecond > 0 ? keysPerSecond : 1)) {}

void ReplayFrontEnd::end(Outcome outcome, std::string message) {
    outcome_ = outcome;
    message_ = std::move(message);
    throw KeysEnded{};
}

bool ReplayFrontEnd::isStop(const Key& key) {
    if (key.kind == Key::Kind::End) ending_ = key;
    return key.kind == Key::Kind::Escape || key.kind == Key::Kind::Interrupt ||
           key.kind == Key::Kind::End;
}

// A Ctrl+C the game found among discarded keys comes back at the same place.
std::optional<Key> ReplayFrontEnd::pollKey() {
    if (next_ < recording_.keys.size() && recording_.keys[next_].polled)
        return recording_.keys[next_++].key;
    return std::nullopt;
}

void ReplayFrontEnd::expectWait(WaitKind kind) {
    wait_ = recordedWait(kind);
}

bool ReplayFrontEnd::waitWhilePaused() {
    for (;;) {
        Key key = shown().waitKey();
        if (isStop(key)) return false;
        if (key.kind == Key::Kind::Enter) return true;
        if (key.kind == Key::Kind::Char && key.text == " ") {
            paused_ = false;
            return true;
        }
    }
}

bool ReplayFrontEnd::pace() {
    if (paused_) return waitWhilePaused();
    auto until = std::chrono::steady_clock::now() + interval_;
    for (;;) {
        auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return true;
        auto key = shown().waitKeyFor(left);
        if (!key) return true;
        if (isStop(*key)) return false;
        if (key->kind == Key::Kind::Enter) return true;
        if (key->kind == Key::Kind::Char && key->text == " ") {
            paused_ = true;
            return waitWhilePaused();
        }
    }
}

Key ReplayFrontEnd::waitKey() {
    if (next_ >= recording_.keys.size())
        end(Outcome::RanOut, "the recording ends at line " + std::to_string(recording_.lineCount) +
                                 " while the game waits; the replay stops there");
    const RecordedKey& recorded = recording_.keys[next_];
    if (recorded.polled || recorded.wait != wait_)
        end(Outcome::Misfit,
            "line " + std::to_string(recorded.line) + ": the game waits for a " +
                std::string(waitKindName(wait_)) + " here, the recording has " +
                (recorded.polled ? std::string("a Ctrl+C taken between waits")
                                 : "a " + std::string(waitKindName(recorded.wait))) +
                "; the recording does not fit this game");
    if (!pace()) {
        // An end the front end asks for ends the game as it would a game
        // played there.
        if (ending_) return *ending_;
        end(Outcome::Stopped,
            "the replay was stopped before line " + std::to_string(recorded.line));
    }
    return recording_.keys[next_++].key;
}

} // namespace zelkora
