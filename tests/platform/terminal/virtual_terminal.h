// A small terminal that reads the bytes the renderer writes, for checking
// what a person would see: cursor moves, attributes, erasing, double-width
// characters and East Asian Ambiguous characters drawn one or two columns
// wide. Anything it does not know fails the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zelkora::testing {

class VirtualTerminal {
  public:
    struct Cell {
        std::string glyph = " ";
        bool continuation = false; // right half of a two-column glyph
        int fg = 9, bg = 9;        // 0-7, 9: the terminal's default, or rgb(): 24-bit
        bool blink = false, reverse = false;
        bool faint = false;
    };

    // A colour given in 24 bits (SGR 38;2 and 48;2), told apart from 0-9.
    static constexpr int rgb(int red, int green, int blue) {
        return 0x1000000 | red << 16 | green << 8 | blue;
    }

    VirtualTerminal(bool ambiguousWide, int rows = 25, int columns = 80)
        : ambiguousWide_(ambiguousWide), rows_(rows), columns_(columns),
          cells_(static_cast<std::size_t>(rows * columns)) {}

    void write(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1B) {
                i = escape(bytes, i);
            } else if (b == '\r') {
                column_ = 1, wrapPending_ = false, ++i;
            } else if (b == '\n') {
                lineFeed(), wrapPending_ = false, ++i;
            } else if (b == '\b') {
                column_ = std::max(1, column_ - 1), wrapPending_ = false, ++i;
            } else if (b < 0x20 || b == 0x7F) {
                ADD_FAILURE() << "control byte " << int(b);
                ++i;
            } else {
                std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                put(std::string(bytes.substr(i, n)));
                i += n;
            }
        }
    }

    const Cell& cell(int row, int column) const {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }
    int row() const { return row_; }
    int column() const { return column_; }
    bool cursorVisible() const { return cursorVisible_; }
    bool scrolled() const { return scrolled_; }
    int syncDepth() const { return syncDepth_; }

  private:
    Cell& at(int row, int column) {
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
    }

    static char32_t codePoint(const std::string& s) {
        auto b = [&](std::size_t i) { return char32_t(static_cast<unsigned char>(s[i])); };
        if (s.size() == 1) return b(0);
        if (s.size() == 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
        if (s.size() == 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
        return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    }

    int width(const std::string& glyph) const {
        char32_t c = codePoint(glyph);
        if (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) || (c >= 0x2800 && c <= 0x28FF)) return 1;
        bool wide = (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
                    (c >= 0xFF01 && c <= 0xFF60);
        return wide || ambiguousWide_ ? 2 : 1;
    }

    // Writing over either half of a two-column glyph erases both halves.
    void release(int column) {
        Cell& c = at(row_, column);
        if (c.continuation && column > 1) at(row_, column - 1) = blank();
        if (!c.continuation && column < columns_ && at(row_, column + 1).continuation)
            at(row_, column + 1) = blank();
        c = blank();
    }

    Cell blank() const {
        Cell c;
        c.bg = bg_;
        return c;
    }

    void lineFeed() {
        if (row_ < rows_)
            ++row_;
        else
            scrolled_ = true;
    }

    void put(const std::string& glyph) {
        int w = width(glyph);
        if (wrapPending_ || column_ + w - 1 > columns_) {
            column_ = 1;
            lineFeed();
            wrapPending_ = false;
        }
        for (int k = 0; k < w; ++k)
            release(column_ + k);
        Cell& c = at(row_, column_);
        c = Cell{glyph, false, fg_, bg_, blink_, reverse_, faint_};
        if (w == 2) at(row_, column_ + 1) = Cell{"", true, fg_, bg_, blink_, reverse_, faint_};
        column_ += w;
        if (column_ > columns_) {
            column_ = columns_;
            wrapPending_ = true;
        }
    }

    std::vector<int> numbers(std::string_view p) {
        std::vector<int> n{0};
        bool any = false;
        for (char ch : p) {
            if (ch == ';')
                n.push_back(0), any = false;
            else if (ch >= '0' && ch <= '9')
                n.back() = n.back() * 10 + (ch - '0'), any = true;
        }
        (void)any;
        return n;
    }

    std::size_t escape(std::string_view s, std::size_t i) {
        if (i + 1 >= s.size() || s[i + 1] != '[') {
            ADD_FAILURE() << "escape without CSI";
            return i + 1;
        }
        std::size_t j = i + 2;
        while (j < s.size() && ((s[j] >= 0x30 && s[j] <= 0x3F) || (s[j] >= 0x20 && s[j] <= 0x2F)))
            ++j;
        if (j >= s.size()) {
            ADD_FAILURE() << "cut sequence";
            return j;
        }
        std::string_view p = s.substr(i + 2, j - i - 2);
        char f = s[j];
        std::vector<int> n = numbers(p);
        auto arg = [&](std::size_t k, int fallback) {
            return k < n.size() && n[k] > 0 ? n[k] : fallback;
        };
        wrapPending_ = wrapPending_ && (f == 'm' || f == 'h' || f == 'l');
        if (p == "?25" && (f == 'h' || f == 'l'))
            cursorVisible_ = f == 'h';
        else if (p == "?2026" && (f == 'h' || f == 'l'))
            syncDepth_ += f == 'h' ? 1 : -1;
        else if (f == 'H')
            row_ = std::min(arg(0, 1), rows_), column_ = std::min(arg(1, 1), columns_);
        else if (f == 'C')
            column_ = std::min(column_ + arg(0, 1), columns_);
        else if (f == 'D')
            column_ = std::max(column_ - arg(0, 1), 1);
        else if (f == 'X')
            for (int k = 0; k < arg(0, 1) && column_ + k <= columns_; ++k)
                release(column_ + k);
        else if (f == 'J' && p == "2")
            for (Cell& c : cells_)
                c = Cell{" ", false, 9, bg_, false, false};
        else if (f == 'm')
            for (std::size_t k = 0; k < n.size(); ++k) {
                const int v = n[k];
                if (v == 0)
                    fg_ = bg_ = 9, blink_ = reverse_ = faint_ = false;
                else if (v >= 30 && v <= 37)
                    fg_ = v - 30;
                else if (v >= 40 && v <= 47)
                    bg_ = v - 40;
                else if (v == 39)
                    fg_ = 9;
                else if (v == 49)
                    bg_ = 9;
                else if ((v == 38 || v == 48) && k + 4 < n.size() && n[k + 1] == 2) {
                    (v == 38 ? fg_ : bg_) = rgb(n[k + 2], n[k + 3], n[k + 4]);
                    k += 4;
                } else if (v == 5)
                    blink_ = true;
                else if (v == 2)
                    faint_ = true;
                else if (v == 7)
                    reverse_ = true;
                else
                    ADD_FAILURE() << "SGR " << v;
            }
        else
            ADD_FAILURE() << "sequence " << p << f;
        return j + 1;
    }

    bool ambiguousWide_;
    int rows_, columns_;
    std::vector<Cell> cells_;
    int row_ = 1, column_ = 1;
    bool wrapPending_ = false;
    int fg_ = 9, bg_ = 9;
    bool blink_ = false, reverse_ = false, faint_ = false;
    bool cursorVisible_ = true;
    bool scrolled_ = false;
    int syncDepth_ = 0;
};

} // namespace zelkora::testing
