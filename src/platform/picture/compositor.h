// Lays the text screen over the graphics plane, pixel by pixel, as the
// machine's monitor showed them: a lit glyph pixel takes the text colour,
// every other pixel shows the graphics behind it.
#pragma once

#include "platform/machine/graphics_plane.h"
#include "platform/machine/text_screen.h"
#include "platform/picture/font.h"
#include "platform/picture/picture.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace zelkora {

// Blinking text is shown for half a second and hidden for half a second.
enum class BlinkPhase : std::uint8_t { Shown, Hidden };
inline constexpr std::chrono::milliseconds blinkHalfPeriod{500};
// The phase at a time counted from any fixed start (the program's start).
BlinkPhase blinkPhaseAt(std::chrono::steady_clock::duration sinceStart);
// How long from that time until the phase changes next.
std::chrono::steady_clock::duration
untilBlinkChange(std::chrono::steady_clock::duration sinceStart);

// One whole picture, from nothing.
void composePicture(Picture& picture, const TextScreen& screen, const GraphicsPlane& plane,
                    const Font& font, BlinkPhase phase);

// Keeps a picture and recomposes only the cells that changed since the last
// call: those whose text changed, those whose blinking phase turned, and
// all of them when the graphics plane changed.
class Compositor {
  public:
    explicit Compositor(const Font& font) : font_(font) {}

    // Brings the picture up to date; true when any pixel may have changed.
    bool update(const TextScreen& screen, const GraphicsPlane& plane, BlinkPhase phase);
    const Picture& picture() const { return picture_; }
    // True when the screen holds blinking text (a front end then wakes at
    // each change of phase).
    bool hasBlinkingText() const { return blinking_; }

  private:
    const Font& font_;
    Picture picture_;
    std::array<Cell, TextScreen::rows * TextScreen::columns> shown_{};
    bool composed_ = false;
    std::uint64_t screenGeneration_ = 0;
    std::uint64_t planeGeneration_ = 0;
    BlinkPhase phase_ = BlinkPhase::Shown;
    bool blinking_ = false;
};

} // namespace zelkora
