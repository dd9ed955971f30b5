#include "platform/machine/text_screen.h"
#include "platform/text/text_encoding.h"

#include <gtest/gtest.h>

namespace zelkora {
namespace {

std::string rowBytes(const TextScreen& s, int row) {
    std::string bytes;
    for (int c = 1; c <= TextScreen::columns; ++c)
        bytes.push_back(static_cast<char>(s.cell(row, c).byte));
    return bytes;
}

TEST(TextScreen, PrintWithAndWithoutLineEnd) {
    TextScreen s;
    s.print("AB");
    s.print("C", true);
    s.print("D");
    EXPECT_EQ(rowBytes(s, 1).substr(0, 4), "ABC ");
    EXPECT_EQ(s.cell(2, 1).byte, 'D');
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorColumn(), 2);
}

TEST(TextScreen, FillingTheLastColumnWrapsOnlyWithTheNextCharacter) {
    TextScreen s;
    s.locate(25, 1);
    s.print(std::string(80, 'x'));
    EXPECT_EQ(s.cell(1, 1).byte, ' ') << "filling row 25 must not scroll yet";
    EXPECT_EQ(s.cursorColumn(), 81);
    s.print("y");
    EXPECT_EQ(s.cell(24, 80).byte, 'x') << "the next character scrolls";
    EXPECT_EQ(s.cell(25, 1).byte, 'y');
}

TEST(TextScreen, LineEndAfterAFullRowGivesNoEmptyRow) {
    TextScreen s;
    s.print(std::string(80, 'a'), true);
    s.print("b");
    EXPECT_EQ(s.cell(2, 1).byte, 'b');
}

TEST(TextScreen, PrintingBelowTheLastRowScrollsEverythingUp) {
    TextScreen s;
    for (int r = 1; r <= 25; ++r)
        s.print(std::string(1, static_cast<char>('A' + r - 1)), true);
    EXPECT_EQ(s.cell(1, 1).byte, 'B');
    EXPECT_EQ(s.cell(24, 1).byte, 'Y');
    EXPECT_EQ(s.cell(25, 1).byte, ' ');
    EXPECT_EQ(s.cursorRow(), 25);
}

TEST(TextScreen, DoubleByteCharacterFillsTwoCellsAndNeverStartsInColumn80) {
    TextScreen s;
    std::string a = "あ"_sj.cp932();
    s.print(a);
    EXPECT_EQ(s.cell(1, 1).part, CellPart::Lead);
    EXPECT_EQ(s.cell(1, 2).part, CellPart::Trail);
    EXPECT_EQ(s.cursorColumn(), 3);

    s.locate(3, 79);
    s.print(a);
    EXPECT_EQ(s.cell(3, 79).part, CellPart::Lead) << "column 79 still holds it";
    s.locate(4, 80);
    s.print(a);
    EXPECT_EQ(s.cell(4, 80).byte, ' ');
    EXPECT_EQ(s.cell(5, 1).part, CellPart::Lead);
    EXPECT_EQ(s.cell(5, 2).part, CellPart::Trail);
}

TEST(TextScreen, OverwritingHalfACharacterBlanksItsOtherHalf) {
    TextScreen s;
    s.print("あい"_sj.cp932());
    s.locate(1, 2);
    s.print("x");
    EXPECT_EQ(s.cell(1, 1).byte, ' ');
    EXPECT_EQ(s.cell(1, 1).part, CellPart::Single);
    EXPECT_EQ(s.cell(1, 2).byte, 'x');
    EXPECT_EQ(s.cell(1, 3).part, CellPart::Lead);
}

TEST(TextScreen, CellsKeepTheColourTheyWerePrintedIn) {
    TextScreen s;
    s.setColour(2 + 16);
    s.print("R");
    s.setColour(5 + 8);
    s.print("c");
    EXPECT_EQ(s.cell(1, 1).colour, 18);
    EXPECT_EQ(s.cell(1, 2).colour, 13);
}

TEST(TextScreen, PrintZonesAreFourteenColumnsWide) {
    TextScreen s;
    s.print("文字列配列"_sj.cp932()); // 10 bytes
    s.nextPrintZone();
    EXPECT_EQ(s.cursorColumn(), 15);
    s.nextPrintZone();
    EXPECT_EQ(s.cursorColumn(), 29);
    s.locate(1, 71);
    s.nextPrintZone();
    EXPECT_EQ(s.cursorRow(), 2);
    EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextScreen, HalfWidthKatakanaTakeOneColumnAndBrokenBytesNeverSplitTheGrid) {
    TextScreen s;
    s.print("ｳﾙ"_sj.cp932());
    EXPECT_EQ(s.cursorColumn(), 3);
    s.print("\x81"); // a lead byte with nothing after it
    EXPECT_EQ(s.cursorColumn(), 4);
    EXPECT_EQ(s.cell(1, 3).part, CellPart::Single);
}

TEST(TextScreen, ClearBlanksAndHomesTheCursor) {
    TextScreen s;
    s.locate(10, 10);
    s.print("zz");
    s.clear();
    EXPECT_EQ(s.cell(10, 10).byte, ' ');
    EXPECT_EQ(s.cursorRow(), 1);
    EXPECT_EQ(s.cursorColumn(), 1);
}

} // namespace
} // namespace zelkora
