#include "platform/machine/key_decoder.h"

#include "platform/machine/typed_text.h"

#include <vector>

namespace zelkora {
namespace {

using Kind = Key::Kind;

TerminalInput keyInput(Kind kind) {
    return TerminalInput{TerminalInput::Kind::Key, Key::of(kind)};
}
TerminalInput signal(TerminalInput::Kind kind) {
    return TerminalInput{kind, {}};
}

std::vector<int> numbers(std::string_view parameters) {
    std::vector<int> out{0};
    for (char c : parameters) {
        if (c == ';')
            out.push_back(0);
        else if (c >= '0' && c <= '9' && out.back() < 100000)
            out.back() = out.back() * 10 + (c - '0');
    }
    return out;
}

TerminalInput functionKey(int number) {
    return TerminalInput{TerminalInput::Kind::Key, Key::function(number)};
}

// The keys behind CSI <n> ~: F1-F5 are 11-15, F6-F10 17-21, F11 and F12 23
// and 24.
TerminalInput tildeKey(int n) {
    if (n >= 11 && n <= 15) return functionKey(n - 10);
    if (n >= 17 && n <= 21) return functionKey(n - 11);
    if (n == 23 || n == 24) return functionKey(n - 12);
    return keyInput(Kind::Other);
}

TerminalInput csiInput(std::string_view parameters, std::string_view intermediates, char final) {
    bool privateMode = !parameters.empty() && parameters.front() == '?';
    std::vector<int> n = numbers(parameters);
    if (final >= 'A' && final <= 'D') return keyInput(Kind::Cursor);
    if (final == 'R' && !privateMode && n.size() == 2)
        return TerminalInput{TerminalInput::Kind::CursorPosition, {}, n[0], n[1]};
    if (final == 'y' && intermediates == "$" && privateMode && n.size() == 2)
        return TerminalInput{TerminalInput::Kind::ModeReport, {}, n[0], n[1]};
    if (final == 'c' && privateMode) {
        bool sixel = false;
        for (std::size_t k = 1; k < n.size(); ++k)
            sixel = sixel || n[k] == 4;
        return TerminalInput{TerminalInput::Kind::Attributes, {}, sixel ? 1 : 0, 0};
    }
    if (final == 't' && n.size() == 3 && (n[0] == 6 || n[0] == 4))
        return TerminalInput{n[0] == 6 ? TerminalInput::Kind::CellPixels
                                       : TerminalInput::Kind::WindowPixels,
                             {},
                             n[1],
                             n[2]};
    if (final == 'S' && privateMode) {
        const bool given = n.size() == 4 && n[0] == 2 && n[1] == 0;
        return TerminalInput{
            TerminalInput::Kind::SixelLimit, {}, given ? n[2] : 0, given ? n[3] : 0};
    }
    if (final == '~') return tildeKey(n[0]);
    if (final >= 'P' && final <= 'S') return functionKey(final - 'P' + 1);
    return keyInput(Kind::Other);
}

TerminalInput ss3Input(char final) {
    if (final >= 'A' && final <= 'D') return keyInput(Kind::Cursor);
    if (final >= 'P' && final <= 'S') return functionKey(final - 'P' + 1);
    if (final == 'M') return keyInput(Kind::Enter);
    return keyInput(Kind::Other);
}

} // namespace

void KeyDecoder::feed(std::string_view bytes, TimePoint now) {
    if (bytes.empty()) return;
    pending_ += bytes;
    lastBytes_ = now;
}

std::optional<KeyDecoder::TimePoint> KeyDecoder::deadline() const {
    if (pending_.empty()) return std::nullopt;
    return lastBytes_ + sequenceWait;
}

TerminalInput KeyDecoder::take(std::size_t length, TerminalInput input) {
    pending_.erase(0, length);
    return input;
}

std::optional<TerminalInput> KeyDecoder::next(TimePoint now) {
    if (pending_.empty()) return std::nullopt;
    bool expired = now >= lastBytes_ + sequenceWait;
    auto b = static_cast<unsigned char>(pending_[0]);
    switch (b) {
    case 0x1B:
        return escape(expired);
    case 0x03:
        return take(1, keyInput(Kind::Interrupt));
    case 0x0C:
        return take(1, signal(TerminalInput::Kind::Repaint));
    case 0x1A:
        return take(1, signal(TerminalInput::Kind::Suspend));
    case '\r':
        // A terminal that sends CR LF for Enter gives one Enter.
        return take(pending_.size() > 1 && pending_[1] == '\n' ? 2 : 1, keyInput(Kind::Enter));
    case '\n':
        return take(1, keyInput(Kind::Enter));
    case 0x7F:
    case 0x08:
        return take(1, keyInput(Kind::Backspace));
    default:
        break;
    }
    if (b < 0x20) return take(1, keyInput(Kind::Other));
    if (b < 0x7F)
        return take(1,
                    TerminalInput{TerminalInput::Kind::Key, Key::character(pending_.substr(0, 1))});
    return utf8Character(expired);
}

std::optional<TerminalInput> KeyDecoder::escape(bool expired) {
    if (pending_.size() < 2)
        return expired ? std::optional(take(1, keyInput(Kind::Escape))) : std::nullopt;
    if (pending_[1] == '[') return controlSequence(expired);
    if (pending_[1] == '_') return applicationCommand(expired);
    if (pending_[1] == 'O') {
        if (pending_.size() < 3)
            return expired ? std::optional(take(1, keyInput(Kind::Escape))) : std::nullopt;
        return take(3, ss3Input(pending_[2]));
    }
    // Esc followed by anything else: the Esc key, then that key.
    return take(1, keyInput(Kind::Escape));
}

// CSI: parameter bytes 0x30-0x3F, intermediate bytes 0x20-0x2F, a final byte
// 0x40-0x7E. The Linux console sends F1-F5 as CSI [ A .. CSI [ E.
std::optional<TerminalInput> KeyDecoder::controlSequence(bool expired) {
    auto incomplete = [&]() -> std::optional<TerminalInput> {
        if (expired) return take(1, keyInput(Kind::Escape));
        return std::nullopt;
    };
    std::size_t i = 2;
    if (i < pending_.size() && pending_[i] == '[') {
        if (i + 1 >= pending_.size()) return incomplete();
        char final = pending_[i + 1];
        if (final >= 'A' && final <= 'E') return take(i + 2, functionKey(final - 'A' + 1));
        return take(i + 2, keyInput(Kind::Function));
    }
    std::size_t parametersEnd = i;
    while (parametersEnd < pending_.size() && pending_[parametersEnd] >= 0x30 &&
           pending_[parametersEnd] <= 0x3F)
        ++parametersEnd;
    std::size_t intermediatesEnd = parametersEnd;
    while (intermediatesEnd < pending_.size() && pending_[intermediatesEnd] >= 0x20 &&
           pending_[intermediatesEnd] <= 0x2F)
        ++intermediatesEnd;
    if (intermediatesEnd >= pending_.size()) return incomplete();
    char final = pending_[intermediatesEnd];
    if (final < 0x40 || final > 0x7E) // not a sequence: the Esc key alone
        return take(1, keyInput(Kind::Escape));
    std::string_view all(pending_);
    TerminalInput input =
        csiInput(all.substr(i, parametersEnd - i),
                 all.substr(parametersEnd, intermediatesEnd - parametersEnd), final);
    return take(intermediatesEnd + 1, input);
}

// The terminal's answer to a graphics query: ESC _ G <keys> ; <message> ESC \.
// Nothing a key sends looks like this, so an unfinished one is waited for and,
// given up, dropped whole rather than typed.
std::optional<TerminalInput> KeyDecoder::applicationCommand(bool expired) {
    std::size_t end = pending_.find("\x1b\\", 2);
    if (end == std::string::npos) {
        if (!expired) return std::nullopt;
        return take(pending_.size(), keyInput(Kind::Other));
    }
    std::string_view body = std::string_view(pending_).substr(2, end - 2);
    TerminalInput input = keyInput(Kind::Other);
    if (!body.empty() && body.front() == 'G') {
        std::size_t semicolon = body.find(';');
        bool ok = semicolon != std::string_view::npos && body.substr(semicolon + 1) == "OK";
        input = TerminalInput{TerminalInput::Kind::GraphicsReply, {}, ok ? 1 : 0, 0};
    }
    return take(end + 2, input);
}

// Typed text arrives in UTF-8 (an input method sends whole characters); the
// game holds CP932, and a character without a CP932 form is refused whole: it
// is still a key press, but never typed text.
std::optional<TerminalInput> KeyDecoder::utf8Character(bool expired) {
    std::size_t length = utf8CharacterLength(static_cast<unsigned char>(pending_[0]));
    if (length == 0) return take(1, keyInput(Kind::Refused));
    std::size_t have = 1;
    while (have < length && have < pending_.size() &&
           (static_cast<unsigned char>(pending_[have]) & 0xC0) == 0x80)
        ++have;
    if (have < length) {
        if (have == pending_.size() && !expired) return std::nullopt;
        return take(have, keyInput(Kind::Refused));
    }
    auto key = typedCharacter(std::string_view(pending_).substr(0, length));
    if (!key) return take(length, keyInput(Kind::Refused));
    return take(length, TerminalInput{TerminalInput::Kind::Key, *key});
}

} // namespace zelkora
