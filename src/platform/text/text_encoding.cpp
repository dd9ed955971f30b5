#include "platform/text/text_encoding.h"

#include "platform/text/cp932_tables.h"
#include "platform/text/sjis.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zelkora {
namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Splits UTF-8 into characters as its lead bytes say; calls `each` with the
// code point of every strict character, and with nothing for every other
// piece (a stray byte, a cut or overlong form, a surrogate).
template <class F> void forEachCodePoint(std::string_view text, F each) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = utf8Length(static_cast<unsigned char>(text[i]));
        bool whole = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!whole) len = 1;
        const std::string_view ch = text.substr(i, len);
        if (whole && isValidUtf8(ch)) {
            auto b = [&](std::size_t k) {
                return static_cast<char32_t>(static_cast<unsigned char>(ch[k]));
            };
            const char32_t leadBits = b(0) & (0x7F >> (len == 1 ? 0 : len));
            char32_t c = leadBits;
            for (std::size_t k = 1; k < len; ++k)
                c = c << 6 | (b(k) & 0x3F);
            each(std::optional<char32_t>(c));
        } else {
            each(std::optional<char32_t>());
        }
        i += len;
    }
}

// Appends the CP932 form of `c`; false when it has none.
bool appendCp932(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return true;
    }
    if (c > 0xFFFF) return false;
    const std::uint32_t* begin = cp932::codesByCodePoint;
    const std::uint32_t* end = begin + cp932::codeCount;
    const std::uint32_t* at = std::lower_bound(begin, end, static_cast<std::uint32_t>(c) << 16);
    if (at == end || (*at >> 16) != c) return false;
    const std::uint32_t code = *at & 0xFFFF;
    if (code > 0xFF) out.push_back(static_cast<char>(code >> 8));
    out.push_back(static_cast<char>(code & 0xFF));
    return true;
}

// Every code point of CP932 lies in the Basic Multilingual Plane.
void appendUtf8(char32_t c, std::string& out) {
    auto put = [&](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6);
        put(0x80 | (c & 0x3F));
    } else {
        put(0xE0 | c >> 12);
        put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// The code point of the CP932 character at `at` of `len` bytes (as
// charLength splits them); 0 where CP932 defines none.
char32_t codePointAt(std::string_view text, std::size_t at, std::size_t len) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (len == 1) return cp932::singleCodePoints[lead];
    return cp932::pairCodePoints[cp932::pairIndex(lead, static_cast<unsigned char>(text[at + 1]))];
}

} // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        const unsigned char lead = byte(0);
        std::size_t len = 0;
        if (lead < 0x80)
            len = 1;
        else if (lead >= 0xC2 && lead <= 0xDF)
            len = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            len = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            len = 4;
        if (len == 0 || i + len > text.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((byte(k) & 0xC0) != 0x80) return false;
        // The range of the second byte rules out overlong forms, surrogates
        // and code points above U+10FFFF.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) ||
            (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return false;
        i += len;
    }
    return true;
}

bool isValidCp932(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = charLength(text, i);
        if (text[i] != '\0' && codePointAt(text, i, len) == 0) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    bool whole = true;
    forEachCodePoint(
        utf8, [&](std::optional<char32_t> c) { whole = whole && c && appendCp932(*c, out); });
    if (!whole) return std::nullopt;
    return out;
}

std::string utf8ToCp932Lossy(std::string_view utf8, std::string_view replacement) {
    std::string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](std::optional<char32_t> c) {
        if (!c || !appendCp932(*c, out)) out.append(replacement);
    });
    return out;
}

std::string cp932ToUtf8(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size() * 3 / 2);
    for (std::size_t i = 0; i < cp932.size();) {
        const std::size_t len = charLength(cp932, i);
        const auto b = static_cast<unsigned char>(cp932[i]);
        if (b == 0)
            out.push_back('\0');
        else if (const char32_t c = codePointAt(cp932, i, len))
            appendUtf8(c, out);
        else
            out.append(replacementCharacter);
        i += len;
    }
    return out;
}

GameText::GameText(std::string_view utf8) : utf8_(utf8) {
    auto converted = utf8ToCp932(utf8);
    if (!converted) {
        std::fprintf(stderr, "zelkora: text without a CP932 form: %.*s\n",
                     static_cast<int>(utf8.size()), utf8.data());
        std::abort();
    }
    cp932_ = std::move(*converted);
}

} // namespace zelkora
