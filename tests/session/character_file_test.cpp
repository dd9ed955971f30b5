#include "session/character_file.h"
#include "session/characters.h"

#include "display/speech.h"
#include "engine/new_game.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace zelkora::testing {
namespace {

struct Loader {
    Loader() { initProgramDefaults(h.ctx); }
    PlayerRecord& slot(int p = 2) { return h.ctx.state.players[p]; }
    // Names the file for the slot, as the command line does, and loads it.
    void load(const std::string& name, int p = 2) {
        slot(p).characterFile = name;
        slot(p).characterFileState = 1;
        loadCharacterFile(h.ctx, p);
    }
    void loadBytes(std::string_view bytes, int p = 2) {
        h.writeFile("T.CHD", bytes);
        load("T.CHD", p);
    }
    GameHarness h;
};

std::string crlfFile(const std::vector<std::string>& utf8Lines) {
    std::string bytes;
    for (const std::string& line : utf8Lines)
        bytes += sj(line) + "\r\n";
    return bytes;
}

using Speech = std::map<int, std::string>; // key -> UTF-8 line; keys not named are empty

void expectSpeech(const PlayerRecord& player, const Speech& expected) {
    for (int k = 1; k <= speechKeyCount; ++k) {
        auto it = expected.find(k);
        EXPECT_EQ(utf8(player.speech[k]), it == expected.end() ? "" : it->second)
            << "key " << speechKeyName(k);
    }
}

TEST(CharacterFile, LineRules) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string name, shortName; // slot 2 starts as ぺるねちゃん / ぺるね
        Speech speech;
    };
    const std::string name = "ぺるねちゃん", shortName = "ぺるね";
    const std::vector<Case> cases{
        {"empty file clears the speech only", {}, name, shortName, {}},
        {"REM comment with an entry", {"REM PMSUP=あ"}, name, shortName, {}},
        {"REM right before a key", {"REMPMSUP=あ"}, name, shortName, {}},
        {"REM alone", {"REM", "REM "}, name, shortName, {}},
        {"comment after leading blanks", {"   REM PMSUP=あ"}, name, shortName, {}},
        {"lower-case REM is no comment", {"rem PMSUP=あ"}, name, shortName, {}},
        {"blanks around SNAME", {"   SNAME=ぺ   "}, name, "ぺ", {}},
        {"blank after the = of NAME", {"NAME= ぺるるん"}, " ぺるるん", shortName, {}},
        {"empty NAME", {"NAME="}, "", shortName, {}},
        {"a further = is part of the value", {"PMSUP=a=b="}, name, shortName, {{PMSUP, "a=b="}}},
        {"keys are case-sensitive", {"pmsup=あ", "name=x", "Sname=y"}, name, shortName, {}},
        {"NAME and SNAME right before the =", {"NAME =x", "SNAME =y"}, name, shortName, {}},
        {"speech key with blanks before the =",
         {" PMSUP  =  はやい"},
         name,
         shortName,
         {{PMSUP, "  はやい"}}},
        {"only spaces are trimmed",
         {"\tPMSUP=a", "PMTOK=b\t", "PMTNG=c　"},
         name,
         shortName,
         {{PMTOK, "b\t"}, {PMTNG, "c　"}}},
        {"no = or no key", {"PMSUP あ", "=あ", "   "}, name, shortName, {}},
        {"later entries win",
         {"PMSUP=first", "NAME=A", "PMSUP=second", "NAME=B"},
         "B",
         shortName,
         {{PMSUP, "second"}}},
        {"an empty entry leaves all lines empty", {"PMTOK="}, name, shortName, {}},
        {"unknown keys are ignored", {"COLOUR=2", "KIND=COM", "PMSUPX=a"}, name, shortName, {}},
        {"every key by its place",
         {"PMSUP=1", "PMBOMBA=4", "PMSELFH=7", "PMLASERS=8", "PMLASERSH=9", "PMLASERUM=12",
          "PMKRTOP=13", "PMKRLAST=15", "PMHELLO=16", "PMTNG=18"},
         name,
         shortName,
         {{1, "1"},
          {4, "4"},
          {7, "7"},
          {8, "8"},
          {9, "9"},
          {12, "12"},
          {13, "13"},
          {15, "15"},
          {16, "16"},
          {18, "18"}}},
        {"texts are kept byte for byte",
         {"SNAME=ﾍﾟﾙ", "PMSELFH=うぎゃああぁぁ　自爆ぅ(;_;)ｳﾙｳﾙ"},
         name,
         "ﾍﾟﾙ",
         {{PMSELFH, "うぎゃああぁぁ　自爆ぅ(;_;)ｳﾙｳﾙ"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader l;
        l.loadBytes(crlfFile(c.lines));
        EXPECT_EQ(utf8(l.slot().name), c.name);
        EXPECT_EQ(utf8(l.slot().shortName), c.shortName);
        expectSpeech(l.slot(), c.speech);
        EXPECT_EQ(l.slot().characterFileState, 1);
        EXPECT_EQ(l.h.keys.waits, 0);
    }
}

TEST(CharacterFile, AnnouncesTheFileAtTheCursor) {
    Loader l;
    l.h.writeFile("PERUNEX.CHD", "");
    l.load("PERUNEX.CHD");
    EXPECT_EQ(l.h.row(1), "PERUNEX.CHDを読み込みます....");
    EXPECT_EQ(l.h.row(2), "");
    EXPECT_EQ(l.h.ctx.state.activityLabel, "CHRDATAFILE");
}

TEST(CharacterFile, MissingFileKeepsTheCharacterAndIsGivenUp) {
    Loader l;
    l.h.keys.press();
    l.load("NONE.CHD", 3);
    EXPECT_EQ(l.h.row(1), "NONE.CHDを読み込みます....");
    EXPECT_EQ(l.h.row(2), "キャラクタファイルが みつかりませんでした");
    EXPECT_EQ(l.h.row(3), "規定のキャラクタファイルを使用します");
    EXPECT_EQ(l.h.keys.waits, 1);
    EXPECT_EQ(l.slot(3).characterFileState, -1);
    EXPECT_EQ(utf8(l.slot(3).name), "ろこなちゃん");
    EXPECT_EQ(utf8(l.slot(3).speech[PMHELLO]), "おてやわらかに");
}

TEST(CharacterFile, UpperCaseNameFindsTheFileWhateverItsCase) {
    struct Case {
        std::vector<std::string> onDisk; // each file names itself
        std::string found;
    };
    const Case cases[] = {
        {{"perunex.chd"}, "perunex.chd"},
        {{"Perunex.Chd"}, "Perunex.Chd"},
        {{"perunex.chd", "PERUNEX.CHD"}, "PERUNEX.CHD"},
    };
    for (const Case& c : cases) {
        Loader l;
        for (const std::string& file : c.onDisk)
            l.h.writeFile(file, "NAME=" + file + "\r\n");
        l.load("PERUNEX.CHD");
        EXPECT_EQ(l.slot().name, c.found);
        EXPECT_EQ(l.slot().characterFileState, 1);
    }
}

// Names on the disk are UTF-8; the game holds the name in Shift-JIS.
TEST(CharacterFile, AJapaneseNameFindsTheFileInEitherEncodingOfTheDisk) {
    const std::string name = sj("ぺるね.CHD");
    struct Case {
        const char* what;
        std::string onDisk;
    };
    const Case cases[] = {
        {"UTF-8", "ぺるね.CHD"},
        {"UTF-8, in another case", "ぺるね.chd"},
        {"Shift-JIS bytes from an older system", sj("ぺるね.chd")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader l;
        l.h.writeFile(c.onDisk, "SNAME=" + sj("ぺ") + "\r\n");
        l.load(name);
        EXPECT_EQ(l.slot().characterFileState, 1);
        EXPECT_EQ(l.slot().shortName, sj("ぺ"));
        EXPECT_EQ(l.h.keys.waits, 0) << "no message of a missing file";
    }
}

TEST(CharacterFile, EmptyNameEndsTheProgram) {
    Loader l;
    std::optional<ProgramEnd> end = endOf([&] { l.load(""); });
    ASSERT_TRUE(end.has_value()) << "an empty file name went on";
    EXPECT_EQ(end->errorNumber, 64);
}

// Only a regular file of a sane size is read; anything else ends the program
// at once with the path access error, the way any failed open does.
TEST(CharacterFile, OnlyARegularFileOfASaneSizeIsRead) {
    using std::filesystem::path;
    struct Case {
        const char* what;
        std::function<void(const path&)> make;
    };
    const Case cases[] = {
        {"a directory", [](const path& p) { std::filesystem::create_directory(p); }},
        {"a FIFO without a writer", [](const path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a symlink to /dev/zero",
         [](const path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a file one byte over 1 MiB",
         [](const path& p) {
             std::ofstream(p, std::ios::binary) << "PMHELLO=" << std::string((1 << 20) - 7, 'x');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader l;
        c.make(l.h.directory.path() / "ODD.CHD");
        std::optional<ProgramEnd> end = endOf([&] { l.load("ODD.CHD"); });
        ASSERT_TRUE(end.has_value());
        EXPECT_EQ(end->errorNumber, 75);
        EXPECT_EQ(l.h.row(2),
                  "エラーです。ごめんなさい NO.               75           CHRDATAFILE");
        EXPECT_EQ(utf8(l.slot().shortName), "ぺるね");
    }
}

TEST(CharacterFile, LineEndsAndEncodings) {
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string bytes;
        std::string shortName; // CP932 bytes expected
        std::string hello;     // CP932 bytes expected
    };
    const std::vector<Case> cases{
        {"Shift-JIS with CR LF", sj("SNAME=ぺ\r\nPMHELLO=やあ\r\n"), sj("ぺ"), sj("やあ")},
        {"Shift-JIS with LF", sj("SNAME=ぺ\nPMHELLO=やあ\n"), sj("ぺ"), sj("やあ")},
        {"no line end at the end", sj("SNAME=ぺ\r\nPMHELLO=やあ"), sj("ぺ"), sj("やあ")},
        {"CR alone ends a line", sj("SNAME=ぺ\rPMHELLO=やあ\r"), sj("ぺ"), sj("やあ")},
        {"CR, LF and CR LF mixed", sj("SNAME=ぺ\r\rPMHELLO=やあ\n\r\n"), sj("ぺ"), sj("やあ")},
        {"the DOS end-of-file byte ends the file",
         sj("SNAME=ぺ\r\nPMHELLO=やあ\r\n\x1APMHELLO=no\r\n"), sj("ぺ"), sj("やあ")},
        {"the DOS end-of-file byte ends the line before it",
         sj("SNAME=ぺ\r\nPMHELLO=やあ\x1A\r\nSNAME=no\r\n"), sj("ぺ"), sj("やあ")},
        {"UTF-8", "SNAME=ぺ\nPMHELLO=やあ\n", sj("ぺ"), sj("やあ")},
        {"UTF-8 with a byte-order mark", bom + "SNAME=ぺ\r\nPMHELLO=やあ\r\n", sj("ぺ"),
         sj("やあ")},
        {"byte-order mark on ASCII", bom + "SNAME=P\r\nPMHELLO=hi\r\n", "P", "hi"},
        {"half-width katakana are Shift-JIS, though UTF-8 could read them",
         sj("NAME=ﾃｽﾃｽ\r\nSNAME=ﾐｱ\r\nPMHELLO=ﾃｽ\r\n"), sj("ﾐｱ"), sj("ﾃｽ")},
        {"what is no strict UTF-8 is kept as bytes", "SNAME=\xED\xA0\x80\r\nPMHELLO=\xC0\xAF\r\n",
         "\xED\xA0\x80", "\xC0\xAF"},
        {"UTF-8 without a Shift-JIS form", "SNAME=ぺ\nPMHELLO=やあ😀한\n", sj("ぺ"), sj("やあ??")},
        {"bytes that are not Shift-JIS are kept", "SNAME=\x81\x20\xFF\r\nPMHELLO=\xA0\xFD\r\n",
         "\x81\x20\xFF", "\xA0\xFD"},
        {"one file, one encoding: mixed stays as it is",
         "SNAME=ぺ\r\n" + sj("PMHELLO=やあ") + "\r\n", "ぺ", sj("やあ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader l;
        l.loadBytes(c.bytes);
        EXPECT_EQ(l.slot().shortName, c.shortName);
        EXPECT_EQ(l.slot().speech[PMHELLO], c.hello);
    }
}

TEST(CharacterFile, HugeAndBinaryFilesAreReadToTheEnd) {
    std::string binary;
    for (int i = 0; i < 300000; ++i)
        binary.push_back(static_cast<char>((static_cast<unsigned>(i) * 7919u) % 256u));
    // Every byte but the DOS end-of-file mark, which would end the file.
    std::erase(binary, '\x1A');
    const std::string longLine((1 << 20) - 8, 'x');
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t helloLength;
    };
    const Case cases[] = {
        {"binary bytes before an entry", binary + "\nPMHELLO=ok\r\n", 2},
        {"one line that fills 1 MiB", "PMHELLO=" + longLine, longLine.size()},
        {"NUL bytes inside a value", std::string("PMHELLO=a\0b", 11) + "\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loader l;
        l.loadBytes(c.bytes);
        EXPECT_EQ(l.slot().speech[PMHELLO].size(), c.helloLength);
    }
}

// The sample shipped with the game is a complete character for a slot.
TEST(CharacterFile, ExampleFileIsAWholeCharacter) {
    Loader l;
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../../examples/sample.chd",
                     std::ios::binary);
    ASSERT_TRUE(in) << "examples/sample.chd";
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    l.loadBytes(bytes, 1);
    EXPECT_FALSE(l.slot(1).name.empty());
    EXPECT_FALSE(l.slot(1).shortName.empty());
    for (int k = 1; k <= speechKeyCount; ++k)
        EXPECT_FALSE(l.slot(1).speech[k].empty()) << speechKeyName(k);
}

} // namespace
} // namespace zelkora::testing
