#include "platform/text/cp932_glyphs.h"

#include "platform/text/sjis.h"
#include "platform/text/text_encoding.h"

#include <string>

namespace zelkora {
namespace {

Glyph glyphOf(std::string_view utf8, GlyphWidth width) {
    Glyph g;
    for (std::size_t i = 0; i < utf8.size() && i < g.bytes.size(); ++i)
        g.bytes[i] = utf8[i];
    g.size = static_cast<std::uint8_t>(utf8.size());
    g.width = width;
    return g;
}

// The one code point of a UTF-8 text, or 0 when it holds another number.
char32_t onlyCodePoint(std::string_view s) {
    auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    if (s.size() == 1 && b(0) < 0x80) return b(0);
    if (s.size() == 2 && (b(0) & 0xE0) == 0xC0) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    if (s.size() == 3 && (b(0) & 0xF0) == 0xE0)
        return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    if (s.size() == 4 && (b(0) & 0xF8) == 0xF0)
        return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    return 0;
}

bool isPrivateUse(char32_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}

} // namespace

bool isWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

Cp932Glyphs::Cp932Glyphs() {
    for (int b = 0x20; b < 0x7F; ++b)
        singles_[b] = glyphOf(std::string(1, static_cast<char>(b)), GlyphWidth::Narrow);
    // Half-width katakana 0xA1..0xDF are U+FF61..U+FF9F.
    for (int b = 0xA1; b <= 0xDF; ++b) {
        char32_t c = 0xFF61 + static_cast<char32_t>(b - 0xA1);
        std::string utf8{static_cast<char>(0xE0 | (c >> 12)),
                         static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (c & 0x3F))};
        singles_[b] = glyphOf(utf8, GlyphWidth::Narrow);
    }
}

int Cp932Glyphs::leadIndex(std::uint8_t lead) {
    return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

const Glyph& Cp932Glyphs::pair(std::uint8_t lead, std::uint8_t trail) {
    static const Glyph invalid{};
    if (!isLeadByte(lead) || !isTrailByte(trail)) return invalid;
    std::unique_ptr<LeadGlyphs>& of = pairs_[static_cast<std::size_t>(leadIndex(lead))];
    if (!of) of = std::make_unique<LeadGlyphs>();
    Glyph& glyph = of->glyphs[trail];
    if (!of->known.test(trail)) {
        of->known.set(trail);
        const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        std::string utf8 = cp932ToUtf8(std::string_view(bytes, 2));
        char32_t c = onlyCodePoint(utf8);
        if (c < 0x20 || c == 0x7F || c == 0xFFFD || isPrivateUse(c))
            glyph = Glyph{};
        else
            glyph = glyphOf(utf8, isWideCodePoint(c) ? GlyphWidth::Wide : GlyphWidth::Variable);
    }
    return glyph;
}

} // namespace zelkora
