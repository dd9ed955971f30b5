// CP932 to and from UTF-8, used only at the edges: the terminal, typed input,
// files written in today's editors, and the game's own texts in the source.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelkora {

// The whole text, or nothing when a character has no CP932 form.
std::optional<std::string> utf8ToCp932(std::string_view utf8);
// Characters without a CP932 form become `replacement`.
std::string utf8ToCp932Lossy(std::string_view utf8, std::string_view replacement = "?");
// Bytes that are not valid CP932 become U+FFFD, one per byte.
std::string cp932ToUtf8(std::string_view cp932);
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);
// Every byte part of a character that CP932 defines.
bool isValidCp932(std::string_view text);

// A text of the game as written in the source (UTF-8), with its CP932 form.
// The UTF-8 is what a translation catalog is keyed by.
class GameText {
  public:
    // Converts once; a text without a CP932 form is a programming error and
    // aborts.
    explicit GameText(std::string_view utf8);
    GameText(const GameText&) = delete;
    GameText& operator=(const GameText&) = delete;

    std::string_view utf8() const { return utf8_; }
    const std::string& cp932() const { return cp932_; }

  private:
    std::string_view utf8_;
    std::string cp932_;
};

// The characters of a string literal as a template argument, so that each
// literal gets a GameText of its own.
template <std::size_t N> struct LiteralChars {
    constexpr LiteralChars(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = text[i];
    }
    constexpr std::string_view view() const { return {chars, N - 1}; }
    char chars[N];
};

// The game's texts are written in UTF-8 in the source, each literal with the
// suffix _sj: that text, converted to CP932 the first time it is used and
// never again. The game shows it in the run's language (tr in the context).
template <LiteralChars literal> const GameText& operator""_sj() {
    static const GameText text(literal.view());
    return text;
}

} // namespace zelkora
