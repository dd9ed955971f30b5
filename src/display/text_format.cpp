#include "display/text_format.h"

#include "platform/text/sjis.h"
#include "platform/text/text_encoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelkora {

std::string padText(std::string_view t, int n) {
    if (n <= 0) return {};
    std::string out(t.substr(0, static_cast<std::size_t>(n)));
    out.resize(static_cast<std::size_t>(n), ' ');
    return out;
}

std::string formatNumber(long v, int n) {
    std::string digits = std::to_string(v);
    if (n > 0 && digits.size() < static_cast<std::size_t>(n))
        digits.insert(0, static_cast<std::size_t>(n) - digits.size(), ' ');
    return digits;
}

namespace {

// The CP932 forms of U+FF01..U+FF5E, which mirror ASCII 0x21..0x7E; a
// character without one stays as it is. Looked up once.
const std::array<std::string, 0x7E - 0x20>& fullWidthForms() {
    static const std::array<std::string, 0x7E - 0x20> forms = [] {
        std::array<std::string, 0x7E - 0x20> f;
        for (unsigned b = 0x21; b <= 0x7E; ++b) {
            char32_t wide = 0xFF01 + (b - 0x21);
            char utf8[4] = {static_cast<char>(0xE0 | (wide >> 12)),
                            static_cast<char>(0x80 | ((wide >> 6) & 0x3F)),
                            static_cast<char>(0x80 | (wide & 0x3F)), 0};
            auto sj = utf8ToCp932(utf8);
            f[b - 0x21] = sj ? *sj : std::string(1, static_cast<char>(b));
        }
        return f;
    }();
    return forms;
}

} // namespace

std::string toFullWidth(std::string_view t) {
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t len = charLength(t, i);
        unsigned char b = static_cast<unsigned char>(t[i]);
        if (len == 2 || b < 0x20 || b > 0x7E)
            out.append(t.substr(i, len)); // double-byte and half-width kana stay
        else if (b == ' ')
            out.append("\x81\x40");
        else
            out.append(fullWidthForms()[b - 0x21]);
        i += len;
    }
    return out;
}

std::string signedNumber(long v) {
    return (v >= 0 ? " " : "") + std::to_string(v);
}

std::string printedNumber(long v) {
    return signedNumber(v) + " ";
}

namespace {

// A value that needs all seven digits may round to fewer: 1.0000001 is "1".
std::string withoutTrailingZeros(std::string digits) {
    if (digits.find('.') == std::string::npos) return digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.back() == '.') digits.pop_back();
    return digits;
}

enum class RealForm { Scientific, Fixed };

// v as printf prints it with "%.*e" or "%.*f", ended by a NUL. A float widens
// to a double exactly, so this is what std::to_chars gives for the float
// itself; printf it is, as not every C++ library has the floating-point
// to_chars (the browser's has not).
const char* printedReal(char (&buffer)[48], float v, RealForm form, int precision) {
    std::snprintf(buffer, sizeof buffer, form == RealForm::Scientific ? "%.*e" : "%.*f", precision,
                  static_cast<double>(v));
    return buffer;
}

} // namespace

std::string realNumberText(float v) {
    if (v == 0.0f) return " 0";
    // The fewest significant digits (at most 7) that still read back as v.
    char buffer[48];
    int digits = 1;
    for (; digits < 7; ++digits)
        if (std::strtof(printedReal(buffer, v, RealForm::Scientific, digits - 1), nullptr) == v)
            break;
    printedReal(buffer, v, RealForm::Scientific, digits - 1);
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    std::string text;
    if (exponent >= 7 || exponent < -2) {
        std::string e = buffer;
        text = withoutTrailingZeros(e.substr(0, e.find('e'))) + "E" + (exponent < 0 ? "-" : "+") +
               (std::abs(exponent) < 10 ? "0" : "") + std::to_string(std::abs(exponent));
    } else {
        printedReal(buffer, v, RealForm::Fixed, std::max(0, digits - 1 - exponent));
        text = withoutTrailingZeros(buffer);
    }
    // No zero before the point of a value between -1 and 1.
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    return text[0] == '-' ? text : " " + text;
}

namespace {

// Reads a number at `at`; returns the bytes it took (0 when none).
std::size_t scanNumber(std::string_view t, std::size_t at, double& value) {
    std::size_t i = at;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    bool any = false;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        ++i, any = true;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i, any = true;
    }
    if (!any) return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        std::size_t e = i + 1;
        if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
        std::size_t expDigits = e;
        while (e < t.size() && t[e] >= '0' && t[e] <= '9')
            ++e;
        if (e > expDigits) i = e;
    }
    std::string text(t.substr(at, i - at));
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';
    value = std::strtod(text.c_str(), nullptr);
    return i - at;
}

} // namespace

double leadingNumber(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    double value = 0;
    return scanNumber(t, i, value) ? value : 0.0;
}

bool parseNumber(std::string_view t, double& value) {
    std::string trimmed = trimBlanks(t);
    if (trimmed.empty()) return false;
    std::size_t used = scanNumber(trimmed, 0, value);
    return used == trimmed.size() && std::isfinite(value);
}

std::string trimBlanks(std::string_view t) {
    std::size_t first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = t.find_last_not_of(' ');
    return std::string(t.substr(first, last - first + 1));
}

std::string toUpperAscii(std::string_view t) {
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        std::size_t len = charLength(t, i);
        if (len == 1 && t[i] >= 'a' && t[i] <= 'z')
            out.push_back(static_cast<char>(t[i] - 'a' + 'A'));
        else
            out.append(t.substr(i, len));
        i += len;
    }
    return out;
}

std::string fillIn(std::string_view t, const Figures& figures) {
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        const auto mark = std::find_if(figures.begin(), figures.end(), [&](const auto& figure) {
            const std::string_view name = figure.first;
            return t.substr(i, 1) == "{" && t.substr(i + 1, name.size()) == name &&
                   t.substr(i + 1 + name.size(), 1) == "}";
        });
        if (mark != figures.end()) {
            out += mark->second;
            i += mark->first.size() + 2;
            continue;
        }
        const std::size_t length = charLength(t, i);
        out.append(t.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace zelkora
