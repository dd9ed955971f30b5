// One mark for each of the 80x25 text cells, rows and columns counted from 1
// as on the console; the graphics plane names with it the cells it changed.
#pragma once

#include <bitset>

namespace zelkora {

class CellMap {
  public:
    static constexpr int rows = 25;
    static constexpr int columns = 80;

    bool test(int row, int column) const { return bits_.test(index(row, column)); }
    void set(int row, int column) { bits_.set(index(row, column)); }
    void setAll() { bits_.set(); }
    void reset() { bits_.reset(); }
    bool any() const { return bits_.any(); }
    bool none() const { return bits_.none(); }
    int count() const { return static_cast<int>(bits_.count()); }
    CellMap& operator|=(const CellMap& other) {
        bits_ |= other.bits_;
        return *this;
    }
    bool operator==(const CellMap&) const = default;

  private:
    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * columns + (column - 1));
    }
    std::bitset<rows * columns> bits_;
};

} // namespace zelkora
