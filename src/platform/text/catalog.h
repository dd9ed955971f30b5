// Translations of the game's texts. A catalog is a GNU gettext file (.po)
// whose msgids are the original texts in UTF-8; one file for each language,
// built into the program. The original Japanese needs none.
#pragma once

#include "platform/text/text_encoding.h"

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelkora {

// One entry of a .po file, its texts in UTF-8.
struct PoEntry {
    std::string msgid;
    std::string msgstr;
    bool fuzzy = false;
    int line = 0; // where its msgid starts
};

// The entries of a .po file (the header entry, with an empty msgid,
// included). A line the reader does not understand is skipped.
std::vector<PoEntry> parsePo(std::string_view po);

// How a language writes what the game puts together from pieces, which a
// catalog of single texts cannot say: a number among words, a speaker before
// its line, a sentence that the original breaks over two lines.
enum class Writing {
    // The original's way: full-width digits right against their words, the
    // quote right after the speaker's name, the sentence broken.
    japanese,
    // Latin letters, with blanks between words: half-width digits a blank
    // away from a word, a blank before the quote, the sentence on one line.
    latin,
};

class Catalog {
  public:
    // Untranslated and fuzzy entries are left out: those texts stay original.
    // The header's "X-Writing: latin" marks a language of Latin letters; a
    // catalog without it writes as the original does.
    explicit Catalog(const std::vector<PoEntry>& entries);

    // The catalog of a language, or nullptr for the original Japanese ("ja")
    // and for a language that has none.
    static const Catalog* builtIn(std::string_view language);
    // The languages that have a catalog, and "ja".
    static std::vector<std::string> languages();

    // The CP932 form of the text in this language.
    const std::string& translate(const GameText& text) const {
        const std::string* found = find(text.utf8());
        return found ? *found : text.cp932();
    }
    const std::string* find(std::string_view utf8) const;

    Writing writing() const { return writing_; }

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> cp932_;
    Writing writing_ = Writing::japanese;
};

// The .po files the build put into the program (generated from po/*.po).
struct BuiltInPo {
    std::string_view language;
    std::string_view text;
};
std::span<const BuiltInPo> builtInPoFiles();

} // namespace zelkora
