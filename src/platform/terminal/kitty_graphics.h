// The graphics plane in a terminal that speaks the kitty graphics protocol:
// one image a text row, placed under the text, so the terminal's own text
// stays sharp and every pixel of the plane shows through every blank. Only
// the rows whose pixels changed are sent again.
#pragma once

#include "platform/machine/graphics_plane.h"
#include "platform/terminal/graphics_probe.h"

#include <array>
#include <cstdint>
#include <string>

namespace zelkora {

class KittyGraphics {
  public:
    static constexpr int bandHeight = 16;
    static constexpr int bands = GraphicsPlane::height / bandHeight;

    // With the size of a cell in pixels known (and plausible), each row is
    // sent scaled to it (nearest pixel, so nothing blurs); otherwise at
    // 640x16 and the terminal scales it to 80x1 cells.
    explicit KittyGraphics(CellPixels cell = {});

    // The bytes that bring the terminal's images up to the plane; empty when
    // nothing changed. The cursor is left where it was.
    std::string update(const GraphicsPlane& plane);
    // The terminal shows something else now: the next update sends every row.
    void invalidate() { sent_ = false; }
    // Removes every image of ours (before the shell takes the terminal).
    static std::string removeAll();

  private:
    // A row of images is a row of text cells.
    static_assert(bandHeight == GraphicsPlane::cellHeight && bands == CellMap::rows);
    using Band = std::array<std::uint8_t, GraphicsPlane::width * bandHeight>;

    static bool anyWritten(const CellMap& written, int index);
    bool sameAsSent(const GraphicsPlane& plane, int index) const;
    std::string band(const GraphicsPlane& plane, int index);

    int cellWidth_ = 0, cellHeight_ = 0;
    // The pixels of each row as last sent.
    std::array<Band, bands> last_{};
    bool sent_ = false;
    const GraphicsPlane* plane_ = nullptr;
    PlaneChanges changes_;
};

} // namespace zelkora
