#include "platform/machine/key_decoder.h"

#include "platform/text/text_encoding.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora {
namespace {

using namespace std::chrono_literals;
using Input = TerminalInput::Kind;
using K = Key::Kind;

struct Expected {
    Input input = Input::Key;
    K key = K::Other;
    std::string text; // CP932 bytes of a typed character
    int first = 0, second = 0;
    int number = 0; // of a function key
};

Expected key(K k) {
    return Expected{Input::Key, k, {}};
}
Expected function(int n) {
    return Expected{Input::Key, K::Function, {}, 0, 0, n};
}
Expected typed(std::string cp932) {
    return Expected{Input::Key, K::Char, std::move(cp932)};
}
Expected event(Input i, int first = 0, int second = 0) {
    return Expected{i, K::Other, {}, first, second};
}

const KeyDecoder::TimePoint start{};

// Everything the decoder gives for the bytes, once they have waited long
// enough for any sequence to be complete.
std::vector<TerminalInput> decodeAll(std::string_view bytes) {
    KeyDecoder d;
    d.feed(bytes, start);
    std::vector<TerminalInput> out;
    while (auto i = d.next(start + 1s))
        out.push_back(*i);
    return out;
}

void expectInputs(const std::vector<TerminalInput>& got, const std::vector<Expected>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].input);
        if (want[i].input == Input::Key) {
            EXPECT_EQ(got[i].key.kind, want[i].key);
            EXPECT_EQ(got[i].key.text, want[i].text);
            EXPECT_EQ(got[i].key.number, want[i].number);
        }
        EXPECT_EQ(got[i].first, want[i].first);
        EXPECT_EQ(got[i].second, want[i].second);
    }
}

struct BytesCase {
    const char* what;
    std::string bytes;
    std::vector<Expected> inputs;
};

void PrintTo(const BytesCase& c, std::ostream* os) {
    *os << c.what;
}

class KeyDecoderBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(KeyDecoderBytes, DecodesTheBytesAsKeys) {
    expectInputs(decodeAll(GetParam().bytes), GetParam().inputs);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoderBytes,
    ::testing::Values(
        BytesCase{"letters and digits", "a9 ", {typed("a"), typed("9"), typed(" ")}},
        BytesCase{"enter as CR, LF, or CR LF", "\r\n\r\n", {key(K::Enter), key(K::Enter)}},
        BytesCase{"backspace as DEL or BS", "\x7f\x08", {key(K::Backspace), key(K::Backspace)}},
        BytesCase{"ctrl keys",
                  "\x03\x0c\x1a\x01",
                  {key(K::Interrupt), event(Input::Repaint), event(Input::Suspend), key(K::Other)}},
        BytesCase{"cursor keys in both modes and with modifiers",
                  "\x1b[A\x1bOB\x1b[1;5C\x1b[D",
                  {key(K::Cursor), key(K::Cursor), key(K::Cursor), key(K::Cursor)}},
        BytesCase{"function keys of xterm and the Linux console",
                  "\x1bOP\x1b[15~\x1b[24~\x1b[1;2Q\x1b[[A\x1b[[E\x1b[17~\x1b[21~\x1b[23~",
                  {function(1), function(5), function(12), function(2), function(1), function(5),
                   function(6), function(10), function(11)}},
        BytesCase{"editing keys are other keys",
                  "\x1b[3~\x1b[H\x1b[5~",
                  {key(K::Other), key(K::Other), key(K::Other)}},
        BytesCase{"terminal answers",
                  "\x1b[12;40R\x1b[?2026;2$y",
                  {event(Input::CursorPosition, 12, 40), event(Input::ModeReport, 2026, 2)}},
        BytesCase{"Esc before a plain key", "\x1bx", {key(K::Escape), typed("x")}},
        BytesCase{"two Escs", "\x1b\x1b", {key(K::Escape), key(K::Escape)}},
        BytesCase{"Japanese text to CP932",
                  "あ漢ｱー",
                  {typed("\x82\xA0"), typed("\x8A\xBF"), typed("\xB1"), typed("\x81\x5B")}},
        BytesCase{"characters without a CP932 form are refused whole, as keys",
                  "a\xF0\x9F\x98\x80\xC3\xA9\xED\x95\x9C"
                  "b",
                  {typed("a"), key(K::Refused), key(K::Refused), key(K::Refused), typed("b")}},
        BytesCase{"broken UTF-8 is refused, never garbled",
                  "\xFF\x80\xE3\x81z",
                  {key(K::Refused), key(K::Refused), key(K::Refused), typed("z")}}),
    testing::NamedByPrinting());

TEST(KeyDecoderTiming, ALoneEscIsTheEscKeyOnceTheSequenceWaitHasPassed) {
    KeyDecoder d;
    d.feed("\x1b", start);
    EXPECT_FALSE(d.next(start));
    EXPECT_FALSE(d.next(start + KeyDecoder::sequenceWait - 1ms));
    EXPECT_EQ(d.deadline(), start + KeyDecoder::sequenceWait);
    auto esc = d.next(start + KeyDecoder::sequenceWait);
    ASSERT_TRUE(esc);
    EXPECT_EQ(esc->key.kind, K::Escape);
    EXPECT_FALSE(d.deadline());
}

TEST(KeyDecoderTiming, ASequenceSplitAcrossReadsIsOneKey) {
    KeyDecoder d;
    d.feed("\x1b[", start);
    EXPECT_FALSE(d.next(start + 10ms));
    d.feed("2", start + 15ms);
    EXPECT_FALSE(d.next(start + 30ms)); // the wait counts from the last bytes
    d.feed("1~", start + 35ms);
    auto f10 = d.next(start + 35ms);
    ASSERT_TRUE(f10);
    EXPECT_TRUE(f10->key.isFunction(10));
    EXPECT_FALSE(d.next(start + 1s));
}

TEST(KeyDecoderTiming, AnUnfinishedSequenceGivesItsBytesAsKeys) {
    KeyDecoder d;
    d.feed("\x1b[", start);
    std::vector<TerminalInput> got;
    while (auto i = d.next(start + KeyDecoder::sequenceWait))
        got.push_back(*i);
    expectInputs(got, {key(K::Escape), typed("[")});
}

TEST(KeyDecoderTiming, AJapaneseCharacterSplitAcrossReadsIsOneCharacter) {
    KeyDecoder d;
    d.feed("\xE3\x81", start);
    EXPECT_FALSE(d.next(start + 5ms));
    d.feed("\x84", start + 6ms);
    auto c = d.next(start + 6ms);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->key.text, "\x82\xA2"); // い
}

} // namespace
} // namespace zelkora
