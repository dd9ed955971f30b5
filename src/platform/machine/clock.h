// The machine's calendar clock.
#pragma once

#include <cstdint>

namespace zelkora {

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // A value that differs from run to run, to seed the random source.
    virtual std::uint32_t seedValue() const = 0;
};

// The local time of the operating system.
class SystemClock final : public Clock {
  public:
    DateTime now() const override;
    std::uint32_t seedValue() const override;
};

// The time of another clock and a seed taken once: a recorded game names its
// seed before it starts, and its replay starts from the same one.
class SeededClock final : public Clock {
  public:
    SeededClock(const Clock& time, std::uint32_t seed) : time_(time), seed_(seed) {}
    DateTime now() const override { return time_.now(); }
    std::uint32_t seedValue() const override { return seed_; }

  private:
    const Clock& time_;
    std::uint32_t seed_;
};

// Always the same moment: for replayable runs and tests.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(DateTime at = {}, std::uint32_t seed = 1) : at_(at), seed_(seed) {}
    DateTime now() const override { return at_; }
    std::uint32_t seedValue() const override { return seed_; }

  private:
    DateTime at_;
    std::uint32_t seed_;
};

} // namespace zelkora
