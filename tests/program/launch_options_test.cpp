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
                                           {{"--record="}, "--record"},
                                           {{"--resume=yes"}, "--resume"},
                                           {{"--auto-advance=3601"}, "--auto-advance"},
                                           {{"--auto-advance=-1"}, "--auto-advance"},
                                           {{"--auto-advance=1.5"}, "--auto-advance"},
                                           {{"--auto-advance"}, "--auto-advance"},
                                           {{"--chart="}, "--chart"},
                                           {{"--csv="}, "--csv"}}) {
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

TEST(LaunchOptions, PlayingOnTheRecordsAndGoingOnByThemselves) {
    auto none = parse({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->resume);
    EXPECT_FALSE(none->records);
    EXPECT_EQ(none->autoAdvance, -1) << "off: every wait waits";
    auto o = parse({"--resume", "--auto-advance=0", "--records", "--chart", "c.png"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->resume);
    EXPECT_TRUE(o->records);
    EXPECT_EQ(o->autoAdvance, 0);
    EXPECT_EQ(o->chart, "c.png");
    EXPECT_EQ(parse({"--auto-advance=3600"})->autoAdvance, 3600);
}

// --csv stands alone for the records' rows on standard output; with a
// value it names the file, after "=" or as the next argument.
TEST(LaunchOptions, CsvStandsAloneOrNamesAFile) {
    struct Case {
        std::vector<const char*> args;
        const char* csv;
    };
    for (const Case& c : std::vector<Case>{{{"--records", "--csv"}, "-"},
                                           {{"--csv", "--records"}, "-"},
                                           {{"--csv", "rows.csv", "--records"}, "rows.csv"},
                                           {{"--csv=rows.csv"}, "rows.csv"}}) {
        auto o = parse(c.args);
        ASSERT_TRUE(o) << c.args[0];
        EXPECT_EQ(o->csv, c.csv) << c.args[0] << " " << c.args[1];
    }
}

TEST(LaunchOptions, HelpListsEveryOption) {
    std::string help = launchHelpText();
    for (const char* name :
         {"--help", "--version", "--window", "--record=FILE", "--lang=LANG", "--resume ",
          "--auto-advance=SECONDS", "--records ", "--chart=FILE", "--csv[=FILE]"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
    EXPECT_NE(launchVersionText().find("0.59O"), std::string::npos);
}

} // namespace
} // namespace zelkora
