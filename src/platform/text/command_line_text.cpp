#include "platform/text/command_line_text.h"

#include "platform/text/sjis.h"
#include "platform/text/text_encoding.h"

namespace zelkora {

std::string commandLineText(const std::vector<std::string>& arguments) {
    std::string joined;
    for (const std::string& argument : arguments) {
        if (!joined.empty()) joined += ' ';
        joined += argument;
    }
    // A character without a CP932 form becomes the geta mark "〓" (0x81 0xAC),
    // which is no option and no separator: the piece it stands in is a piece
    // like any other.
    constexpr std::string_view getaMark = "\x81\xAC";
    std::string text = utf8ToCp932Lossy(joined, getaMark);
    for (std::size_t i = 0; i < text.size(); i += charLength(text, i))
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace zelkora
