#include "platform/recording/recording_format.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

const std::string header = "zelkora-recording 1\ngame 0.59O\nseed 99\ncommand -N3\n";

TEST(RecordingFormat, KeysAndHeaderComeBackAsWritten) {
    const std::string command = "-1\x82\xA0.CHD \\ \x01";
    std::string text = recordingHeader("0.59O", 4294967295u, command);
    const std::vector<RecordedKey> keys = {
        {false, WaitKind::Key, Key::of(Key::Kind::Enter), 0},
        {false, WaitKind::Number, Key::character("4"), 0},
        {false, WaitKind::Line, Key::character("\x82\xA0"), 0},
        {false, WaitKind::Line, Key::of(Key::Kind::Backspace), 0},
        {false, WaitKind::Key, Key::of(Key::Kind::Function), 0},
        {true, WaitKind::Key, Key::of(Key::Kind::Interrupt), 0},
    };
    for (const RecordedKey& k : keys)
        text += recordedKeyLine(k);
    EXPECT_NE(text.find("command -1\x82\xA0.CHD \\x5C \\x01\n"), std::string::npos) << text;
    EXPECT_NE(text.find("line char 82A0\n"), std::string::npos) << text;

    std::string error;
    auto recording = parseRecording(text, "0.59O", error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 4294967295u);
    EXPECT_EQ(recording->commandLine, command);
    ASSERT_EQ(recording->keys.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(recording->keys[i].polled, keys[i].polled) << i;
        EXPECT_EQ(recording->keys[i].wait, keys[i].wait) << i;
        EXPECT_EQ(recording->keys[i].key.kind, keys[i].key.kind) << i;
        EXPECT_EQ(recording->keys[i].key.text, keys[i].key.text) << i;
        EXPECT_EQ(recording->keys[i].line, static_cast<int>(i) + 6);
    }
    EXPECT_EQ(recording->lineCount, 11);
    EXPECT_EQ(recording->language, "ja");
}

TEST(RecordingFormat, TheLanguageLineIsReadWhenThere) {
    std::string error;
    auto english = parseRecording(header + "language en\nkey enter\n", "0.59O", error);
    ASSERT_TRUE(english) << error;
    EXPECT_EQ(english->language, "en");
    ASSERT_EQ(english->keys.size(), 1u);
    EXPECT_EQ(english->keys[0].line, 6);
    auto older = parseRecording(header + "key enter\n", "0.59O", error);
    ASSERT_TRUE(older) << error;
    EXPECT_EQ(older->language, "ja");
}

TEST(RecordingFormat, CarriageReturnsBlankLinesAndCommentsAreAllowed) {
    std::string error;
    auto recording = parseRecording(
        "zelkora-recording 1\r\ngame 0.59O\r\nseed 5\r\ncommand\r\n\r\n# title\r\nkey enter\r\n",
        "0.59O", error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->commandLine, "");
    ASSERT_EQ(recording->keys.size(), 1u);
    EXPECT_EQ(recording->keys[0].line, 7);
}

struct Refused {
    std::string text;
    std::string message;
};

TEST(RecordingFormat, WhatDoesNotFitIsNamedWithItsLine) {
    const Refused cases[] = {
        {"", "line 1: not a recording of this program"},
        {"zelkora-recording 2\n", "line 1: not a recording of this program"},
        {"zelkora-recording 1\nseed 5\n", "line 2: the game's version is missing"},
        {"zelkora-recording 1\ngame 0.60\n",
         "line 2: recorded with version 0.60 of the game; this is 0.59O"},
        {"zelkora-recording 1\ngame 0.59O\nseed x\n", "line 3: the seed is missing"},
        {"zelkora-recording 1\ngame 0.59O\nseed 4294967296\n", "line 3: the seed is missing"},
        {"zelkora-recording 1\ngame 0.59O\nseed 5\n", "line 4: the command line is missing"},
        {"zelkora-recording 1\ngame 0.59O\nseed 5\ncommand \\x4\n", "line 4: the command line has"},
        {header + "key enter\nkey jump\n", "line 6: \"key jump\" is not a key"},
        {header + "wait enter\n", "line 5: \"wait enter\" is not a key"},
        {header + "line char 4\n", "line 5: \"line char 4\" is not a key"},
        {header + "line char 414243\n", "line 5"},
        {header + "line char GG\n", "line 5"},
        {header + "poll enter\n", "line 5: \"poll enter\" is not a key"},
        {header + "key\n", "line 5"},
        {header + "language xx\nkey enter\n", "line 5: a language this program does not have"},
        {header + "language\n", "line 5: a language this program does not have"},
        {header + "key enter\n\x01\n", "line 6: \"\\x01\" is not a key"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parseRecording(c.text, "0.59O", error));
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

} // namespace
} // namespace zelkora
