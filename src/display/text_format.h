// Number and text forms shared by every screen and log line.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelkora {

// The first n bytes of t, filled with blanks to exactly n bytes. The cut
// counts bytes and may split a double-byte character.
std::string padText(std::string_view t, int n);
// Digits with "-" for negatives, no leading blank, right-aligned in n columns
// when n > 0; never cut.
std::string formatNumber(long v, int n = 0);
// Half-width characters to their full-width CP932 forms ("12" gives "１２").
std::string toFullWidth(std::string_view t);
// The signed form: a blank before a number that is 0 or more ("5" is " 5").
std::string signedNumber(long v);
// A number printed on its own by a print statement: the signed form and one
// trailing blank.
std::string printedNumber(long v);
// A single-precision real in the shortest decimal text of at most 7
// significant digits, with the leading blank of the signed form: 12.5 gives
// " 12.5", 0.5 gives " .5", -0.5 gives "-.5", 20 gives " 20".
std::string realNumberText(float v);
// The number at the start of a text, as BASIC's VAL reads it: leading blanks
// skipped, an optional sign, digits with an optional point and exponent; 0
// when the text does not start with a number.
double leadingNumber(std::string_view t);
// The whole text as a number, or false when it is not one (blanks around it
// are allowed; an empty text is not a number here).
bool parseNumber(std::string_view t, double& value);
// Blanks removed at both ends.
std::string trimBlanks(std::string_view t);
// ASCII letters to upper case; double-byte characters pass unchanged.
std::string toUpperAscii(std::string_view t);

// Figures a text names as {name}, each with its text.
using Figures = std::vector<std::pair<std::string_view, std::string>>;
// The text with each {name} of the figures replaced by its figure; a {name}
// that is no figure stays. A brace that is the second byte of a double-byte
// character is no mark.
std::string fillIn(std::string_view t, const Figures& figures);

} // namespace zelkora
