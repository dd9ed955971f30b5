#include "platform/text/catalog.h"
#include "program/launch_options.h"
#include "state/courses.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelkora {
namespace {

std::optional<LaunchOptions> parse(std::vector<const char*> args, std::string* error = nullptr) {
    args.insert(args.begin(), "zelkora");
    std::string e;
    auto options = parseLaunchOptions(static_cast<int>(args.size()), args.data(), e);
    if (error) *error = e;
    return options;
}

TEST(LaunchOptions, OursAreTakenOutAndTheGameKeepsTheRestInOrder) {
    auto o = parse({"-B", "--window", "/E", "--speed=12", "-3A.CHD", "--record", "game.rec", "-H",
                    "--in-data-dir"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->window);
    EXPECT_TRUE(o->inDataDir);
    EXPECT_EQ(o->speed, 12);
    EXPECT_EQ(o->record, "game.rec");
    EXPECT_EQ(o->gameArguments, (std::vector<std::string>{"-B", "/E", "-3A.CHD", "-H"}));
    EXPECT_FALSE(o->help);
}

TEST(LaunchOptions, DefaultsWithoutLongOptions) {
    auto o = parse({});
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->window);
    EXPECT_FALSE(o->inDataDir);
    EXPECT_EQ(o->speed, 4);
    EXPECT_EQ(o->game, 4);
    EXPECT_EQ(o->lang, "ja");
    EXPECT_EQ(o->graphics, "auto");
    EXPECT_TRUE(o->gameArguments.empty());
}

TEST(LaunchOptions, RefusedWithAMessageNamingTheOption) {
    struct Case {
        std::vector<const char*> args;
        const char* named;
    };
    for (const Case& c : std::vector<Case>{{{"--nope"}, "--nope"},
                                           {{"--speed=0"}, "--speed"},
                                           {{"--speed=4x"}, "--speed"},
                                           {{"--game=6"}, "--game"},
                                           {{"--lang=fr"}, "--lang"},
                                           {{"--window=yes"}, "--window"},
                                           {{"--in-data-dir=/tmp"}, "--in-data-dir"},
                                           {{"--record"}, "--record"},
                                           {{"--record="}, "--record"}}) {
        std::string error;
        EXPECT_FALSE(parse(c.args, &error)) << c.args[0];
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
}

// Each way the terminal can show the chart, the text alone among them.
TEST(LaunchOptions, GraphicsTakesEachWayOfShowingTheChart) {
    for (const char* mode : {"auto", "kitty", "sixel", "braille", "none"}) {
        std::string option = std::string("--graphics=") + mode;
        auto o = parse({option.c_str()});
        ASSERT_TRUE(o) << mode;
        EXPECT_EQ(o->graphics, mode);
    }
    EXPECT_FALSE(parse({"--graphics=ascii"}));
    EXPECT_NE(launchHelpText().find("none"), std::string::npos);
}

// A value refused names those the option takes, from the tables that
// define them: the games, the catalogs, the ways of showing the chart.
TEST(LaunchOptions, AValueRefusedNamesTheValuesAllowed) {
    struct Case {
        const char* arg;
        std::vector<std::string> named;
    };
    std::vector<std::string> languages = Catalog::languages();
    ASSERT_GE(languages.size(), 2u);
    for (const Case& c : std::vector<Case>{
             {"--lang=fr", languages},
             {"--game=6", {"from 1 to " + std::to_string(gameCount())}},
             {"--graphics=bogus", {"auto", "kitty", "sixel", "braille", "none"}},
             {"--speed=0", {"from 1 to 1000"}},
             {"--record=", {"a name"}},
         }) {
        std::string error;
        EXPECT_FALSE(parse({c.arg}, &error)) << c.arg;
        const std::string value = std::string(c.arg).substr(std::string(c.arg).find('=') + 1);
        const std::string opening = std::string(c.arg).substr(0, std::string(c.arg).find('=')) +
                                    ": unusable value \"" + value + "\"; it takes ";
        EXPECT_EQ(error.rfind(opening, 0), 0u) << error;
        for (const std::string& named : c.named)
            EXPECT_NE(error.find(named, opening.size()), std::string::npos)
                << c.arg << ": " << error;
    }
}

// --game takes the choices of the game table, and its help says so.
TEST(LaunchOptions, GameTakesEveryChoiceOfTheMenu) {
    for (int choice = 1; choice <= gameCount(); ++choice) {
        const std::string option = "--game=" + std::to_string(choice);
        auto o = parse({option.c_str()});
        ASSERT_TRUE(o) << option;
        EXPECT_EQ(o->game, choice);
    }
    EXPECT_FALSE(parse({"--game=0"}));
    EXPECT_NE(launchHelpText().find("the game of the simulated races, 1 to 5 as in the menu "
                                    "(default 4)\n"),
              std::string::npos);
}

TEST(LaunchOptions, HelpListsEveryOption) {
    std::string help = launchHelpText();
    for (const char* name : {"--help", "--version", "--window", "--record=FILE", "--lang=LANG"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_NE(launchVersionText().find("0.59O"), std::string::npos);
}

} // namespace
} // namespace zelkora
