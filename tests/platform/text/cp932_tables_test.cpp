// The built-in CP932 tables against the C library's own conversion (glibc's
// iconv, the way the game converted before it had tables): the same answer
// for every single byte, every two-byte code and every code point.
#include "platform/text/cp932_tables.h"
#include "platform/text/sjis.h"
#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

namespace zelkora {
namespace {

// One iconv conversion, whole or not at all.
class IconvConverter {
  public:
    IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~IconvConverter() {
        if (opened()) iconv_close(cd_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    std::optional<std::string> convert(std::string_view in) {
        std::string out(in.size() * 4 + 16, '\0');
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            srcLeft != 0)
            return std::nullopt;
        out.resize(out.size() - dstLeft);
        return out;
    }

  private:
    iconv_t cd_;
};

// The game's conversions as they were made with iconv: a character at a time
// to UTF-8 (a byte CP932 does not define becomes U+FFFD), and the whole text
// at once to CP932.
class ByIconv {
  public:
    bool opened() const { return toUtf8_.opened() && toCp932_.opened(); }

    std::string cp932ToUtf8(std::string_view cp932) {
        std::string out;
        for (std::size_t i = 0; i < cp932.size();) {
            const std::size_t len = charLength(cp932, i);
            if (static_cast<unsigned char>(cp932[i]) < 0x80)
                out.push_back(cp932[i]);
            else if (auto c = toUtf8_.convert(cp932.substr(i, len)))
                out += *c;
            else
                out += "\xEF\xBF\xBD";
            i += len;
        }
        return out;
    }
    std::optional<std::string> utf8ToCp932(std::string_view utf8) { return toCp932_.convert(utf8); }

  private:
    IconvConverter toUtf8_{"UTF-8", "CP932"};
    IconvConverter toCp932_{"CP932", "UTF-8"};
};

std::string utf8Of(char32_t c) {
    std::string s;
    auto put = [&](char32_t byte) { s.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18);
        put(0x80 | (c >> 12 & 0x3F));
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return s;
}

std::string hex(std::string_view bytes) {
    std::string out;
    char buffer[4];
    for (char b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned char>(b));
        out += buffer;
    }
    return out;
}

// The single-byte characters: ASCII and the half-width katakana.
bool isSingleCharacter(unsigned b) {
    return b < 0x80 || (b >= 0xA1 && b <= 0xDF);
}

TEST(Cp932Tables, EverySingleByteConvertsAsTheCLibraryDoes) {
    ByIconv iconv;
    ASSERT_TRUE(iconv.opened());
    for (unsigned b = 0; b < 256; ++b) {
        const std::string text(1, static_cast<char>(b));
        EXPECT_EQ(cp932ToUtf8(text), iconv.cp932ToUtf8(text)) << hex(text);
        EXPECT_EQ(isValidCp932(text), isSingleCharacter(b)) << hex(text);
    }
}

// Every two-byte text: the same UTF-8, and each code the C library accepts
// comes back as itself, or as the code it chooses for the same character
// (the NEC-selected IBM rows go to the IBM rows, NEC row 13's duplicates of
// JIS row 2 to row 2).
TEST(Cp932Tables, EveryTwoByteCodeRoundTripsAsTheCLibraryHasIt) {
    ByIconv iconv;
    ASSERT_TRUE(iconv.opened());
    int accepted = 0, asThemselves = 0, asTheChosenCode = 0;
    for (unsigned code = 0; code < 0x10000; ++code) {
        const std::string text{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
        const std::string utf8 = cp932ToUtf8(text);
        ASSERT_EQ(utf8, iconv.cp932ToUtf8(text)) << hex(text);
        const bool pair = charLength(text, 0) == 2;
        const bool defined = pair && utf8 != "\xEF\xBF\xBD";
        const bool twoSingles =
            !pair && isSingleCharacter(code >> 8) && isSingleCharacter(code & 0xFF);
        ASSERT_EQ(isValidCp932(text), defined || twoSingles) << hex(text);
        if (!defined) continue;
        ++accepted;
        const auto back = utf8ToCp932(utf8);
        ASSERT_TRUE(back) << hex(text);
        ASSERT_EQ(back, iconv.utf8ToCp932(utf8)) << hex(text);
        if (back == text)
            ++asThemselves;
        else
            ++asTheChosenCode;
    }
    // JIS X 0208 with the NEC and IBM extensions, less the user-defined area.
    EXPECT_EQ(accepted, 7724 + 1880);
    EXPECT_GT(asThemselves, 9000);
    EXPECT_GT(asTheChosenCode, 300);
}

TEST(Cp932Tables, EveryCodePointConvertsAsTheCLibraryDoes) {
    ByIconv iconv;
    ASSERT_TRUE(iconv.opened());
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string utf8 = utf8Of(c);
        const auto mine = utf8ToCp932(utf8);
        // The C library drops the tag characters without a word; the game
        // refuses them as it does every character without a CP932 form.
        if (c >= 0xE0000 && c <= 0xE007F) {
            ASSERT_EQ(iconv.utf8ToCp932(utf8), std::string())
                << std::hex << static_cast<unsigned>(c);
            ASSERT_FALSE(mine) << std::hex << static_cast<unsigned>(c);
            ASSERT_EQ(utf8ToCp932Lossy(utf8), "?");
            continue;
        }
        const auto theirs = iconv.utf8ToCp932(utf8);
        ASSERT_EQ(mine, theirs) << std::hex << static_cast<unsigned>(c);
        ASSERT_EQ(utf8ToCp932Lossy(utf8, "?"), theirs ? *theirs : "?")
            << std::hex << static_cast<unsigned>(c);
    }
}

// A character that its lead byte announces whole is one replacement in the
// lossy form, even when it is not strict UTF-8; a cut one leaves each of its
// bytes a replacement of its own.
TEST(Cp932Tables, BrokenUtf8IsRefusedAsTheCLibraryRefusesIt) {
    ByIconv iconv;
    ASSERT_TRUE(iconv.opened());
    struct Case {
        const char* what;
        std::string bytes, lossy;
    };
    const Case cases[] = {
        {"an overlong NUL", "\xC0\x80", "?"},
        {"an overlong three-byte slash", "\xE0\x80\xAF", "?"},
        {"a surrogate", "\xED\xA0\x80", "?"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "?"},
        {"a cut hiragana", "\xE3\x81", "??"},
        {"a stray trail byte", "a\x80", "a?"},
        {"a byte UTF-8 never has", "\xFF", "?"},
        {"a cut character after a whole one", "a\xE3\x81\x82\xE3", "a\x82\xA0?"},
        {"a five-byte form", "\xF8\x88\x80\x80\x80", "?????"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToCp932(c.bytes), iconv.utf8ToCp932(c.bytes)) << c.what;
        EXPECT_FALSE(utf8ToCp932(c.bytes)) << c.what;
        EXPECT_EQ(utf8ToCp932Lossy(c.bytes), c.lossy) << c.what;
    }
}

// What CP932 has and Shift_JIS has not, and where the two directions part.
TEST(Cp932Tables, TheExtensionsAndTheOneWayCharacters) {
    struct Case {
        const char* what;
        std::string cp932, utf8;
    };
    const Case cases[] = {
        {"NEC row 13", "\x87\x40", "①"},
        {"IBM extension", "\xFA\x40", "ⅰ"},
        {"the wave dash is the full-width tilde", "\x81\x60", "～"},
        {"the minus is the full-width hyphen-minus", "\x81\x7C", "－"},
        {"the last kanji of the IBM rows", "\xFC\x4B", "黑"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8) << c.what;
        EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932) << c.what;
    }
    // Both the NEC-selected IBM row and the IBM row hold ⅰ; the IBM code is
    // the one written.
    EXPECT_EQ(cp932ToUtf8("\xEE\xEF"), "ⅰ");
    EXPECT_EQ(utf8ToCp932("\xC2\xA5"), "\x5C"); // the yen sign is a backslash's byte
    EXPECT_EQ(cp932ToUtf8("\x5C"), "\\");
    EXPECT_EQ(cp932::pairIndex(0x81, 0x40), 0u);
    EXPECT_EQ(cp932::pairIndex(0xFC, 0xFC), cp932::pairCount - 1);
}

} // namespace
} // namespace zelkora
