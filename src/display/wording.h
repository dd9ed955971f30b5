// The language's own rules for a text the game puts together from pieces,
// where a catalog of single texts cannot help. The original writes a number
// among words in full-width digits right against them ("加速９"), a spoken
// line right after its speaker, and breaks the card's announcement after
// the player; a language of Latin letters wants half-width digits a blank
// away from a word ("Up 9"), a blank before the quote, and the announcement
// on one line. The catalog of the run says which (Writing).
#pragma once

#include "state/context.h"

#include <string_view>

namespace zelkora {

// Whether the run's language is written in Latin letters (its catalog's
// Writing); the original Japanese has no catalog.
bool writesLatin(const Context& ctx);

// A number among the words of a text, right-aligned in n columns when n > 0:
// full-width digits in the original, half-width in Latin writing.
Text numberAmongWords(const Context& ctx, long v, int n = 0);

// Two pieces of a text, one a number: in Latin writing a blank goes between
// them where a letter or digit would touch a digit or a letter ("Up" and "9",
// "PL.1" and "You", "Down" and "-3").
Text joinWords(const Context& ctx, std::string_view left, std::string_view right);

// A speaker's name as it stands before the quote of its line.
Text nameBeforeQuote(const Context& ctx, std::string_view name);

} // namespace zelkora
