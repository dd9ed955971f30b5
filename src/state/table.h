// Fixed tables indexed as the game counts them: players 1..3, cards 1..8,
// targets 1..8, turns 0..50. An index outside the bounds is a programming
// error and stops the program at once instead of touching other data.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>

namespace zelkora {

template <class T, int Low, int High> class Table {
  public:
    static constexpr int low = Low;
    static constexpr int high = High;

    T& operator[](int i) { return items_[offset(i)]; }
    const T& operator[](int i) const { return items_[offset(i)]; }
    void fill(const T& value) { items_.fill(value); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    static std::size_t offset(int i) {
        if (i < Low || i > High) {
            std::fprintf(stderr, "zelkora: table index %d outside %d..%d\n", i, Low, High);
            std::abort();
        }
        return static_cast<std::size_t>(i - Low);
    }
    std::array<T, High - Low + 1> items_{};
};

} // namespace zelkora
