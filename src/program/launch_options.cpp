#include "program/launch_options.h"

#include "platform/text/catalog.h"
#include "state/courses.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace zelkora {
namespace {

// How one option's value is taken into the options (false refuses it), and
// the values it takes, in words, for the message that refuses one.
struct Setter {
    std::function<bool(LaunchOptions&, std::string_view)> set;
    std::string allowed;
};

struct LongOption {
    std::string_view name;
    std::string_view valueName; // empty for an option without a value
    std::string help;
    Setter set;
    // The value of an option with a value that stands alone (the last
    // argument, or one before another long option); empty: it needs one.
    std::string_view aloneValue = {};
};

bool standsAlone(int i, int argc, const char* const* argv) {
    return i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--");
}

template <typename Number>
bool parseNumber(std::string_view text, Number low, Number high, Number& out) {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

// "a, b or c".
std::string listed(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i)
        text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return text;
}

Setter flag(bool LaunchOptions::*field) {
    return {[field](LaunchOptions& o, std::string_view) { return (o.*field = true); }, ""};
}

Setter text(std::string LaunchOptions::*field) {
    return {[field](LaunchOptions& o, std::string_view v) {
                o.*field = std::string(v);
                return !v.empty();
            },
            "a name that is not empty"};
}

template <typename Number> Setter number(Number LaunchOptions::*field, Number low, Number high) {
    return {
        [=](LaunchOptions& o, std::string_view v) { return parseNumber(v, low, high, o.*field); },
        "a whole number from " + std::to_string(low) + " to " + std::to_string(high)};
}

Setter oneOf(std::string LaunchOptions::*field, std::vector<std::string_view> choices) {
    return {[=](LaunchOptions& o, std::string_view v) {
                for (std::string_view c : choices)
                    if (v == c) {
                        o.*field = std::string(v);
                        return true;
                    }
                return false;
            },
            listed({choices.begin(), choices.end()})};
}

// Japanese and every language with a catalog.
Setter language(std::string LaunchOptions::*field) {
    return {[=](LaunchOptions& o, std::string_view v) {
                for (const std::string& name : Catalog::languages())
                    if (v == name) {
                        o.*field = name;
                        return true;
                    }
                return false;
            },
            listed(Catalog::languages())};
}

const std::vector<LongOption>& longOptions() {
    static const std::vector<LongOption> options = {
        {"help", "", "show this list of the program's own options and end",
         flag(&LaunchOptions::help)},
        {"version", "", "show the program's name and version and end",
         flag(&LaunchOptions::version)},
        {"window", "", "play in a window of its own instead of the terminal",
         flag(&LaunchOptions::window)},
        {"in-data-dir", "", "play in ~/.local/share/zelkora (or $XDG_DATA_HOME/zelkora)",
         flag(&LaunchOptions::inDataDir)},
        {"screenshot-scale", "N", "write screenshots (F12) at N times 640x400 (1 to 8)",
         number(&LaunchOptions::screenshotScale, 1, 8)},
        {"record", "FILE", "record the seed, the command line and every key into FILE",
         text(&LaunchOptions::record)},
        {"replay", "FILE", "play a recorded game back", text(&LaunchOptions::replay)},
        {"replay-log", "FILE",
         "keep the replay's game log in FILE (a replay leaves the folder's logs alone)",
         text(&LaunchOptions::replayLog)},
        {"speed", "N", "keys a second in a replay (1 to 1000, default 4)",
         number(&LaunchOptions::speed, 1, 1000)},
        {"resume", "", "play on the game left unfinished here", flag(&LaunchOptions::resume)},
        {"auto-advance", "SECONDS", "go on after a move or a message when no key comes in SECONDS",
         number(&LaunchOptions::autoAdvance, 0, 3600)},
        {"records", "", "show the wins and scores of the races finished here",
         flag(&LaunchOptions::records)},
        {"chart", "FILE", "with --records: the scores as a bar chart into FILE (PNG)",
         text(&LaunchOptions::chart)},
        {"simulate", "N", "play N races of computer players without a screen and report",
         number(&LaunchOptions::simulate, 1L, 1000000000L)},
        {"game", "N",
         "the game of the simulated races, 1 to " + std::to_string(gameCount()) +
             " as in the menu (default " + std::to_string(LaunchOptions{}.game) + ")",
         number(&LaunchOptions::game, 1, gameCount())},
        {"jobs", "K", "simulate on K cores (default: all)", number(&LaunchOptions::jobs, 1, 1024)},
        {"csv", "FILE", "one row per race and player into FILE (--records: or standard output)",
         text(&LaunchOptions::csv), "-"},
        {"logs", "DIR", "keep each simulated race's game log in DIR", text(&LaunchOptions::logs)},
        {"lang", "LANG", "the language of the game: ja (default) or en",
         language(&LaunchOptions::lang)},
        {"graphics", "MODE",
         "how the terminal shows the chart: auto, kitty, sixel, braille or none",
         oneOf(&LaunchOptions::graphics, {"auto", "kitty", "sixel", "braille", "none"})},
    };
    return options;
}

const LongOption* findOption(std::string_view name) {
    for (const LongOption& o : longOptions())
        if (o.name == name) return &o;
    return nullptr;
}

} // namespace

std::optional<LaunchOptions> parseLaunchOptions(int argc, const char* const* argv,
                                                std::string& error) {
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            options.gameArguments.emplace_back(arg);
            continue;
        }
        std::string_view body = arg.substr(2);
        std::string_view name = body.substr(0, body.find('='));
        const LongOption* option = findOption(name);
        if (!option) {
            error = "unknown option --" + std::string(name) + " (zelkora --help lists them)";
            return std::nullopt;
        }
        std::string_view value;
        const bool inline_value = name.size() < body.size();
        if (inline_value) value = body.substr(name.size() + 1);
        if (option->valueName.empty()) {
            if (inline_value) {
                error = "--" + std::string(name) + " takes no value";
                return std::nullopt;
            }
        } else if (!inline_value && !option->aloneValue.empty() && standsAlone(i, argc, argv)) {
            value = option->aloneValue;
        } else if (!inline_value) {
            if (i + 1 >= argc) {
                error = "--" + std::string(name) + " needs a value: --" + std::string(name) + "=" +
                        std::string(option->valueName);
                return std::nullopt;
            }
            value = argv[++i];
        }
        if (!option->set.set(options, value)) {
            error = "--" + std::string(name) + ": unusable value \"" + std::string(value) +
                    "\"; it takes " + option->set.allowed;
            return std::nullopt;
        }
    }
    return options;
}

std::string launchHelpText() {
    std::string text = "Usage: zelkora [OPTION]... [GAME OPTION]...\n"
                       "Plays ゼルコラ. The game's own options (-H shows them) are read as the\n"
                       "original read them; these long options are the program's own:\n\n";
    for (const LongOption& s : longOptions()) {
        std::string left = "  --" + std::string(s.name);
        if (!s.aloneValue.empty())
            left += "[=" + std::string(s.valueName) + "]";
        else if (!s.valueName.empty())
            left += "=" + std::string(s.valueName);
        if (left.size() < 26)
            left.resize(26, ' ');
        else
            left += "\n" + std::string(26, ' ');
        text += left + s.help + "\n";
    }
    return text;
}

std::string launchVersionText() {
    return std::string("zelkora ") + releaseNumber + " (ゼルコラ 0.59O)\n";
}

} // namespace zelkora
