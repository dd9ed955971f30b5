// Writes the program's CP932 conversion tables as a C++ source, from the
// conversion of the C library that builds it (glibc's iconv). The program
// then converts with the tables alone: it opens no conversion module when it
// runs, and gives the same answers where the C library has no CP932 (the
// browser's).
//
// Usage: make_cp932_tables OUTPUT.cpp
//
// What is written (platform/text/cp932_tables.h):
//  - the code point of every single byte and of every double-byte code
//    (lead 0x81-0x9F, 0xE0-0xFC; trail 0x40-0xFC but 0x7F), 0 where there is
//    none;
//  - the CP932 code of every code point from U+0080 that has one, in the
//    order of the code points, as iconv chooses it: several codes stand for
//    one character (the NEC and IBM rows), and a few code points convert one
//    way only (U+00A5 to 0x5C, for one).
#include "platform/text/cp932_tables.h"

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using zelkora::cp932::leadCount;
using zelkora::cp932::pairIndex;
using zelkora::cp932::trailCount;

[[noreturn]] void fail(const char* what, unsigned code) {
    std::fprintf(stderr, "make_cp932_tables: %s %X\n", what, code);
    std::exit(1);
}

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::fprintf(stderr, "make_cp932_tables: iconv cannot convert %s to %s\n", from, to);
            std::exit(1);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::optional<std::string> convert(const std::string& in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            srcLeft != 0)
            return std::nullopt;
        return std::string(buffer, sizeof buffer - dstLeft);
    }

  private:
    iconv_t cd_;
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

// The one code point of the Basic Multilingual Plane that a UTF-8 text holds;
// nothing for any other text.
std::optional<char32_t> onlyCodePoint(const std::string& u) {
    auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(u[i])); };
    if (u.size() == 1 && b(0) < 0x80) return b(0);
    if (u.size() == 2 && (b(0) & 0xE0) == 0xC0) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (u.size() == 3 && (b(0) & 0xF0) == 0xE0)
        return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    return std::nullopt;
}

std::vector<std::uint32_t> singleCodePoints(Converter& toUtf8) {
    std::vector<std::uint32_t> singles(256, 0);
    for (unsigned b = 1; b < 256; ++b) {
        const auto u = toUtf8.convert(std::string(1, static_cast<char>(b)));
        if (!u) continue;
        const auto c = onlyCodePoint(*u);
        if (!c || *c == 0) fail("no single code point for the byte", b);
        if (b < 0x80 && *c != b) fail("not ASCII: the byte", b);
        singles[b] = *c;
    }
    return singles;
}

std::vector<std::uint32_t> pairCodePoints(Converter& toUtf8) {
    std::vector<std::uint32_t> pairs(leadCount * trailCount, 0);
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const auto u = toUtf8.convert({static_cast<char>(lead), static_cast<char>(trail)});
            if (!u) continue;
            const auto c = onlyCodePoint(*u);
            if (!c || *c == 0) fail("no single code point for the code", lead << 8 | trail);
            pairs[pairIndex(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail))] =
                *c;
        }
    }
    return pairs;
}

// Code point << 16 | code, for every code point from U+0080 with a CP932
// form, in the order of the code points.
std::vector<std::uint32_t> codesByCodePoint(Converter& toCp932) {
    std::vector<std::uint32_t> codes;
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const auto bytes = toCp932.convert(utf8Of(c));
        if (!bytes) continue;
        if (bytes->empty() || bytes->size() > 2) fail("no one or two bytes for U+", c);
        std::uint32_t code = 0;
        for (char b : *bytes)
            code = code << 8 | static_cast<unsigned char>(b);
        codes.push_back(static_cast<std::uint32_t>(c) << 16 | code);
    }
    // The tables hold nothing past the Basic Multilingual Plane.
    for (char32_t c : {U'\U00010000', U'\U00020B9F', U'\U0010FFFF'})
        if (toCp932.convert(utf8Of(c))) fail("a CP932 form past the BMP for U+", c);
    return codes;
}

void writeArray(std::FILE* out, const char* declaration, const std::vector<std::uint32_t>& values,
                std::size_t perLine) {
    std::fprintf(out, "%s = {", declaration);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(out, "%s0x%X,", i % perLine == 0 ? "\n    " : " ", values[i]);
    std::fprintf(out, "\n};\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_cp932_tables OUTPUT.cpp\n");
        return 2;
    }
    Converter toUtf8("UTF-8", "CP932");
    Converter toCp932("CP932", "UTF-8");
    const auto singles = singleCodePoints(toUtf8);
    const auto pairs = pairCodePoints(toUtf8);
    const auto codes = codesByCodePoint(toCp932);

    // Written whole under another name first, so that a build stopped half-way
    // never leaves a table cut short.
    const std::string partial = std::string(argv[1]) + ".new";
    std::FILE* out = std::fopen(partial.c_str(), "w");
    if (!out) {
        std::perror(partial.c_str());
        return 1;
    }
    std::fprintf(out, "// Generated by the build from the C library's CP932 conversion.\n"
                      "#include \"platform/text/cp932_tables.h\"\n\n"
                      "namespace zelkora::cp932 {\n\n");
    writeArray(out, "const std::uint16_t singleCodePoints[256]", singles, 12);
    writeArray(out, "const std::uint16_t pairCodePoints[pairCount]", pairs, 12);
    std::fprintf(out, "const std::size_t codeCount = %zu;\n", codes.size());
    writeArray(out, "const std::uint32_t codesByCodePoint[]", codes, 8);
    std::fprintf(out, "\n} // namespace zelkora::cp932\n");
    if (std::fclose(out) != 0 || std::rename(partial.c_str(), argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
