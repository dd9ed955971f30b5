#include "platform/text/catalog.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

TEST(Catalog, ReadsTheEntriesOfAPoFile) {
    const std::vector<PoEntry> entries =
        parsePo("# a comment\r\n"
                "msgid \"\"\r\n"
                "msgstr \"\"\r\n"
                "\"Content-Type: text/plain; charset=UTF-8\\n\"\r\n"
                "\r\n"
                "#: src/a.cpp:1\n"
                "msgid \"あ\\\"い\\\\\"\n"
                "msgstr \"\"\n"
                "\"A\\\"\"\n"
                "\"B\\n\"\n"
                "\n"
                "#, fuzzy, c-format\n"
                "msgid \"う\"\n"
                "msgstr \"U\"\n"
                "msgid \"え\"\n"
                "msgstr \"\"");
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].msgid, "");
    EXPECT_EQ(entries[0].msgstr, "Content-Type: text/plain; charset=UTF-8\n");
    EXPECT_EQ(entries[1].msgid, "あ\"い\\");
    EXPECT_EQ(entries[1].msgstr, "A\"B\n");
    EXPECT_EQ(entries[1].line, 7);
    EXPECT_FALSE(entries[1].fuzzy);
    EXPECT_TRUE(entries[2].fuzzy);
    EXPECT_EQ(entries[2].msgstr, "U");
    EXPECT_FALSE(entries[3].fuzzy);
    EXPECT_EQ(entries[3].msgstr, "");
}

TEST(Catalog, UntranslatedAndFuzzyTextsStayOriginal) {
    const Catalog catalog(parsePo("msgid \"加速\"\nmsgstr \"Accel\"\n\n"
                                  "#, fuzzy\nmsgid \"減速\"\nmsgstr \"Brake\"\n\n"
                                  "msgid \"位置\"\nmsgstr \"\"\n"));
    EXPECT_EQ(catalog.translate("加速"_sj), "Accel");
    EXPECT_EQ(catalog.translate("減速"_sj), "減速"_sj.cp932());
    EXPECT_EQ(catalog.translate("位置"_sj), "位置"_sj.cp932());
    EXPECT_EQ(catalog.translate("得点"_sj), "得点"_sj.cp932());
}

TEST(Catalog, TranslationsAreKeptInCp932) {
    const Catalog catalog(parsePo("msgid \"目標\"\nmsgstr \"←Goal☆\"\n"));
    EXPECT_EQ(catalog.translate("目標"_sj), *utf8ToCp932("←Goal☆"));
}

TEST(Catalog, ItsHeaderSaysHowTheLanguageWrites) {
    auto withHeader = [](const char* fields) {
        return Catalog(parsePo(std::string("msgid \"\"\nmsgstr \"\"\n") + fields +
                               "\nmsgid \"加速\"\nmsgstr \"Up\"\n"));
    };
    EXPECT_EQ(withHeader("\"Language: en\\n\"\n\"X-Writing: latin\\n\"").writing(), Writing::latin);
    EXPECT_EQ(withHeader("\"X-Writing: latin\\n\"\n\"Language: en\\n\"").writing(), Writing::latin);
    // A catalog that says nothing, or something else, writes as the original.
    EXPECT_EQ(withHeader("\"Language: en\\n\"").writing(), Writing::japanese);
    EXPECT_EQ(withHeader("\"X-Writing: latinx\\n\"").writing(), Writing::japanese);
    EXPECT_EQ(withHeader("\"X-Writings: latin\\n\"").writing(), Writing::japanese);
    // The field belongs to the header, not to a translation.
    EXPECT_EQ(Catalog(parsePo("msgid \"加速\"\nmsgstr \"X-Writing: latin\\n\"\n")).writing(),
              Writing::japanese);
    const Catalog* english = Catalog::builtIn("en");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->writing(), Writing::latin);
}

TEST(Catalog, JapaneseNeedsNoCatalogAndEveryBuiltInLanguageHasOne) {
    EXPECT_EQ(Catalog::builtIn("ja"), nullptr);
    EXPECT_EQ(Catalog::builtIn("xx"), nullptr);
    const std::vector<std::string> languages = Catalog::languages();
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front(), "ja");
    for (std::size_t i = 1; i < languages.size(); ++i)
        EXPECT_NE(Catalog::builtIn(languages[i]), nullptr) << languages[i];
    EXPECT_NE(std::find(languages.begin(), languages.end(), "en"), languages.end());
}

} // namespace
} // namespace zelkora
