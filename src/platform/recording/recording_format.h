// The text form of a recorded game: a format line, the game's version, the
// seed, the command line, then one line for every key the game took (see
// docs/recording.md).
#pragma once

#include "platform/machine/keyboard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelkora {

inline constexpr std::string_view recordingFormatLine = "zelkora-recording 1";
// A recording of any real game is a few kilobytes; one far larger is read no
// further, before it could take the memory of the machine.
inline constexpr std::uintmax_t largestRecording = std::uintmax_t{16} << 20;

struct RecordedKey {
    // Taken while the game discarded pending keys, not at a wait: only a
    // Ctrl+C matters there, and it is kept.
    bool polled = false;
    WaitKind wait = WaitKind::Key;
    Key key;
    int line = 0; // where it stands in the recording, for messages
};

struct Recording {
    std::string gameVersion;
    std::uint32_t seed = 0;
    std::string commandLine; // CP932, as the game reads it
    std::string language = "ja";
    std::vector<RecordedKey> keys;
    int lineCount = 0;
};

// The lines before the first key, each ending in a line feed.
std::string recordingHeader(std::string_view gameVersion, std::uint32_t seed,
                            std::string_view commandLine, std::string_view language = "ja");
// One key's line, with its line feed.
std::string recordedKeyLine(const RecordedKey& key);

// Reads a whole recording. Nothing, and in `error` what does not fit and on
// which line, for a recording of another format or game version or a line
// that is not a key.
std::optional<Recording> parseRecording(std::string_view text, std::string_view gameVersion,
                                        std::string& error);

// "key", "line", "number": how a wait is named in a recording.
std::string_view waitKindName(WaitKind kind);
// The wait as a recording has it: to the game a page the person reads is a
// key wait like any other, and is recorded as one.
WaitKind recordedWait(WaitKind kind);

} // namespace zelkora
