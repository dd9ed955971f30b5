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

// The game's texts are written in UTF-8 in the source: "あなた"_sj is the
// CP932 form. A text without a CP932 form is a programming error and aborts.
std::string operator""_sj(const char* utf8, std::size_t length);

} // namespace zelkora
