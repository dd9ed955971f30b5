#include "platform/text/text_encoding.h"

#include "platform/text/sjis.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>

namespace zelkora {
namespace {

// One iconv conversion descriptor. Each thread opens its own once and keeps
// it: opening one takes a lock of the C library that every thread shares, so
// races played side by side would otherwise wait on each other.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "zelkora: iconv cannot convert %s to %s\n", from, to);
            std::abort();
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole of `in`, whose result takes at most `most` bytes
    // (16 hold any one character); false, with `out` as it was, when a
    // character has no form in the target.
    bool convert(std::string_view in, std::string& out, std::size_t most = 16) {
        const std::size_t size = out.size();
        out.resize(size + most);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data() + size;
        std::size_t dstLeft = most;
        const bool converted =
            iconv(cd_, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) &&
            srcLeft == 0;
        out.resize(converted ? size + most - dstLeft : size);
        return converted;
    }

  private:
    iconv_t cd_;
};

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Splits UTF-8 into characters; calls `each(character, valid)`.
template <class F> void forEachUtf8(std::string_view text, F each) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = utf8Length(static_cast<unsigned char>(text[i]));
        bool valid = len > 0 && i + len <= text.size();
        for (std::size_t k = 1; valid && k < len; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) len = 1;
        each(text.substr(i, len), valid);
        i += len;
    }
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
    Converter toUtf8("UTF-8", "CP932");
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = charLength(text, i);
        const auto b = static_cast<unsigned char>(text[i]);
        if (len == 1 ? !(b < 0x80 || (b >= 0xA1 && b <= 0xDF))
                     : !toUtf8.convert(text.substr(i, len), out))
            return false;
        i += len;
    }
    return true;
}

// A CP932 character never takes more bytes than its UTF-8 form, so the
// whole text is converted in one call.
std::optional<std::string> utf8ToCp932(std::string_view utf8) {
    thread_local Converter toCp932("CP932", "UTF-8");
    std::string out;
    if (!toCp932.convert(utf8, out, utf8.size())) return std::nullopt;
    return out;
}

std::string utf8ToCp932Lossy(std::string_view utf8, std::string_view replacement) {
    thread_local Converter toCp932("CP932", "UTF-8");
    std::string out;
    forEachUtf8(utf8, [&](std::string_view ch, bool valid) {
        if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80)
            out.push_back(ch[0]);
        else if (!valid || !toCp932.convert(ch, out))
            out.append(replacement);
    });
    return out;
}

std::string cp932ToUtf8(std::string_view cp932) {
    thread_local Converter toUtf8("UTF-8", "CP932");
    std::string out;
    for (std::size_t i = 0; i < cp932.size();) {
        std::size_t len = charLength(cp932, i);
        unsigned char b = static_cast<unsigned char>(cp932[i]);
        if (len == 1 && b < 0x80)
            out.push_back(static_cast<char>(b));
        else if (!toUtf8.convert(cp932.substr(i, len), out))
            out.append("\xEF\xBF\xBD");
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
