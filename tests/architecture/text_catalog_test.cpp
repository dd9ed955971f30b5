// The catalogs in po/ against the texts of the game in src/: every text has
// an entry, every entry is still used, and a translation fits where the
// original stood.
#include "platform/text/catalog.h"
#include "platform/text/text_encoding.h"
#include "support/file_contents.h"
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace zelkora {
namespace {

using testing::fileContents;
using testing::sj;
namespace fs = std::filesystem;

const fs::path sourceDir = ZELKORA_SOURCE_DIR;

std::string commandOutput(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    status = ::pclose(pipe);
    return out;
}

std::set<std::string> msgids(const std::vector<PoEntry>& entries) {
    std::set<std::string> ids;
    for (const PoEntry& e : entries)
        if (!e.msgid.empty()) ids.insert(e.msgid);
    return ids;
}

// The texts of the game, as the extraction script finds them.
const std::set<std::string>& gameTexts() {
    static const std::set<std::string> texts = [] {
        int status = 0;
        std::string pot =
            commandOutput("'" + (sourceDir / "scripts/extract-texts.sh").string() + "'", status);
        EXPECT_EQ(status, 0) << "the extraction script failed";
        return msgids(parsePo(pot));
    }();
    return texts;
}

std::vector<fs::path> catalogFiles() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::directory_iterator(sourceDir / "po"))
        if (e.path().extension() == ".po") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string listed(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts)
        out += "\n  \"" + t + "\"";
    return out;
}

TEST(TextCatalog, TheExtractionFindsTheGamesTextsAndOnlyThose) {
    const std::set<std::string>& texts = gameTexts();
    EXPECT_TRUE(texts.count("どのカードを切りますか？")); // in a window
    EXPECT_TRUE(texts.count("ぺるねちゃん"));             // in a table
    EXPECT_TRUE(texts.count("ターゲット"));               // part of a longer line
    EXPECT_FALSE(texts.count("HITANY"));                  // plain ASCII needs no entry
    for (const std::string& t : texts)
        EXPECT_TRUE(isValidUtf8(t)) << t;
}

TEST(TextCatalog, EveryTextHasAnEntryAndEveryEntryIsUsed) {
    const std::set<std::string>& texts = gameTexts();
    ASSERT_FALSE(texts.empty());
    ASSERT_FALSE(catalogFiles().empty());
    for (const fs::path& po : catalogFiles()) {
        std::set<std::string> entries = msgids(parsePo(fileContents(po)));
        std::vector<std::string> missing, unused;
        std::set_difference(texts.begin(), texts.end(), entries.begin(), entries.end(),
                            std::back_inserter(missing));
        std::set_difference(entries.begin(), entries.end(), texts.begin(), texts.end(),
                            std::back_inserter(unused));
        EXPECT_TRUE(missing.empty() && unused.empty())
            << po.filename() << ": texts without an entry:" << listed(missing)
            << "\nentries no longer used:" << listed(unused)
            << "\nBring the catalog up to date: ./scripts/extract-texts.sh build/zelkora.pot"
               " && msgmerge -U --no-fuzzy-matching po/LANG.po build/zelkora.pot";
    }
}

// The texts whose place on the screen has more columns than the original
// takes, with the columns the layout really leaves them: up to where the
// next text starts, or to the end of the line when nothing follows. Every
// other translation takes no more columns than its original.
struct Room {
    std::string_view text;
    std::size_t columns;
};
const Room roomyTexts[] = {
    // The chart's turn label stands at column 58, the number of turns at 62.
    {"ﾀｰﾝ", 4},
    // A player's kind ends its line of the setup list, after "１／", a name
    // of 16 columns and "／" (22 of the 80 columns); in the question of the
    // kind it has a line of its own.
    {"人間", 58},
    // The first answer to the question of the kind: a line of its own.
    {"1:人間", 80},
    // The verb of the card's announcement, in a window of 68 columns after
    // "ﾌﾟﾚｰﾔｰ 1:" and a name of 16. The original ends the line there; on the
    // one line of Latin writing the card follows: a blank, "8/", a card name
    // of at most 8 and the end of the sentence.
    {" は", 31},
};

std::size_t roomOf(std::string_view text, std::size_t originalColumns) {
    for (const Room& r : roomyTexts)
        if (r.text == text) return r.columns;
    return originalColumns;
}

TEST(TextCatalog, TheTextsWithMoreRoomAreTheGamesAndHaveMoreRoom) {
    for (const Room& r : roomyTexts) {
        SCOPED_TRACE(std::string(r.text));
        EXPECT_TRUE(gameTexts().count(std::string(r.text))) << "not a text of the game";
        EXPECT_GT(r.columns, sj(r.text).size()) << "no more room than the original takes";
    }
}

TEST(TextCatalog, TranslationsFitWhereTheOriginalStood) {
    for (const fs::path& po : catalogFiles())
        for (const PoEntry& e : parsePo(fileContents(po))) {
            if (e.msgid.empty() || e.msgstr.empty()) continue;
            SCOPED_TRACE(po.filename().string() + ":" + std::to_string(e.line) + " \"" + e.msgid +
                         "\" -> \"" + e.msgstr + "\"");
            std::optional<std::string> original = utf8ToCp932(e.msgid);
            std::optional<std::string> translation = utf8ToCp932(e.msgstr);
            ASSERT_TRUE(translation) << "a character the screen cannot show";
            // In CP932 a character's bytes are its columns on the screen.
            EXPECT_LE(translation->size(), roomOf(e.msgid, original->size()))
                << "wider than its place on the screen";
            EXPECT_EQ(std::count(e.msgstr.begin(), e.msgstr.end(), '\n'),
                      std::count(e.msgid.begin(), e.msgid.end(), '\n'))
                << "other line breaks";
        }
}

// The figures of the game a text names, {goal} and the like, in order.
std::vector<std::string> figureMarks(const std::string& text) {
    std::vector<std::string> marks;
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 1)) {
        const std::size_t end = text.find('}', at);
        if (end == std::string::npos) break;
        marks.push_back(text.substr(at, end + 1 - at));
    }
    std::sort(marks.begin(), marks.end());
    return marks;
}

// The figures are filled in after the translation: a translation names the
// same ones as its original, each as often, in any order.
TEST(TextCatalog, TranslationsNameTheSameFigures) {
    bool anyFigures = false;
    for (const fs::path& po : catalogFiles())
        for (const PoEntry& e : parsePo(fileContents(po))) {
            if (e.msgid.empty() || e.msgstr.empty()) continue;
            anyFigures = anyFigures || !figureMarks(e.msgid).empty();
            EXPECT_EQ(figureMarks(e.msgstr), figureMarks(e.msgid))
                << po.filename().string() << ":" << e.line << " \"" << e.msgstr << "\"";
        }
    EXPECT_TRUE(anyFigures) << "the rules pages name their figures";
}

// A player who reads no Japanese meets none: every English entry is
// translated, and into text without kana or kanji.
TEST(TextCatalog, TheEnglishCatalogIsCompleteAndHoldsNoJapanese) {
    for (const PoEntry& e : parsePo(fileContents(sourceDir / "po/en.po"))) {
        if (e.msgid.empty()) continue;
        SCOPED_TRACE("en.po:" + std::to_string(e.line) + " \"" + e.msgid + "\"");
        EXPECT_FALSE(e.msgstr.empty()) << "not translated";
        EXPECT_FALSE(e.fuzzy) << "marked fuzzy";
        EXPECT_EQ(testing::firstJapanese(e.msgstr), "") << "\"" << e.msgstr << "\"";
    }
}

TEST(TextCatalog, CatalogsPassTheGettextCheck) {
    for (const fs::path& po : catalogFiles()) {
        int status = 0;
        std::string out =
            commandOutput("msgfmt --check -o /dev/null '" + po.string() + "' 2>&1", status);
        EXPECT_EQ(status, 0) << po.filename() << ":\n" << out;
    }
}

} // namespace
} // namespace zelkora
