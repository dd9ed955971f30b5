// Playing on a game that was left unfinished. Every game the player plays is
// recorded as it goes into a file beside its log, kept until the game ends
// by itself. "zelkora --resume" plays the keys of that file again at once,
// unseen, and hands the game to the player where it was left; the log goes
// on as if the game had never stopped, and no log is moved along.
#pragma once

#include "platform/recording/catch_up_front_end.h"
#include "platform/recording/recording_format.h"
#include "platform/recording/run_recorder.h"
#include "state/context.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkora {

inline constexpr const char* unfinishedGameFile = "ZELKORA-UNFINISHED.zrec";

// The keys that bring the game back to where it was left: all of them but a
// Ctrl+C at their end and what was typed to answer its question, which
// ended the game or would have.
std::vector<RecordedKey> keysToPlayOn(std::vector<RecordedKey> keys);

// Whether the log on the disk is the beginning of the log the game wrote
// again from its keys: the same bytes, but for the digits of its date line.
bool continuesTheLog(std::string_view onDisk, std::string_view replayed);

// The recording of the game left unfinished in `directory`, its keys those
// to play on. A last line a crash cut short is left out. Nothing, with the
// reason, when there is none or it is not a recording of this game.
std::optional<Recording> readUnfinishedGame(const std::filesystem::path& directory,
                                            std::string& error);

// What keeps the player's game through one run of the program, and brings a
// resumed game back: the recorder of the run's keys, and before it the
// catch-up of a resumed game's keys.
class GameKeeping {
  public:
    // Wraps `below`. With `resumed`, its keys are played first; `header` is
    // the header of the recordings kept.
    GameKeeping(FrontEnd& below, std::string header, std::filesystem::path directory,
                const Recording* resumed);

    // The front end the machine is to use.
    FrontEnd& frontEnd();
    // A resumed game's file is written again, whole, with the keys it is
    // played on from. False, with the reason, when that cannot be done.
    bool begin(std::string& error);
    // Listens to the game: a game's beginning keeps the file, its end by
    // itself removes it; at the hand-over the log is taken up where the
    // game left it.
    void listen(Context& ctx);
    // True while a resumed game's keys are played again: nothing of it is
    // new, and nothing is written for it.
    bool catchingUp() const { return catchUp_ && catchUp_->catchingUp(); }

    // After the program: what the player is told last, and whether it is a
    // failure. `resumeCommand` is how to play on here.
    std::string closingWords(const std::string& resumeCommand) const;
    bool failed() const { return catchUp_ && !catchUp_->misfit().empty(); }

  private:
    void takeUpTheLog(Context& ctx);

    std::filesystem::path file_;
    RunRecorder recorder_;
    std::unique_ptr<CatchUpFrontEnd> catchUp_;
};

} // namespace zelkora
