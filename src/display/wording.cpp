#include "display/wording.h"

#include "display/text_format.h"
#include "platform/text/sjis.h"

namespace zelkora {
namespace {

bool isLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The last character of a CP932 text when it is a single byte; 0 for a
// double-byte one, whose second byte may look like a letter.
unsigned char lastSingleByte(std::string_view t) {
    std::size_t last = 0, length = 0;
    for (std::size_t i = 0; i < t.size(); i += length) {
        length = charLength(t, i);
        last = i;
    }
    return length == 1 ? static_cast<unsigned char>(t[last]) : 0;
}

// Whether the end of `left` and the start of `right` would touch as a word
// and a number: a letter or digit against a digit (or a minus and a digit),
// or a digit against a letter.
bool touch(std::string_view left, std::string_view right) {
    unsigned char end = lastSingleByte(left);
    unsigned char start = right.empty() ? 0 : static_cast<unsigned char>(right[0]);
    bool numberStarts = isDigit(start) || (start == '-' && right.size() > 1 && isDigit(right[1]));
    if (!isLetterOrDigit(end)) return false;
    return numberStarts || (isDigit(end) && isLetterOrDigit(start));
}

} // namespace

bool writesLatin(const Context& ctx) {
    return ctx.catalog && ctx.catalog->writing() == Writing::latin;
}

Text numberAmongWords(const Context& ctx, long v, int n) {
    Text digits = formatNumber(v, n);
    return writesLatin(ctx) ? digits : toFullWidth(digits);
}

Text joinWords(const Context& ctx, std::string_view left, std::string_view right) {
    Text joined(left);
    if (writesLatin(ctx) && touch(left, right)) joined += ' ';
    return joined.append(right);
}

Text nameBeforeQuote(const Context& ctx, std::string_view name) {
    Text text(name);
    if (writesLatin(ctx) && !name.empty()) text += ' ';
    return text;
}

} // namespace zelkora
