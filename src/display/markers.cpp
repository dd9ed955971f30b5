#include "display/markers.h"

// Placeholder until the tracks are built.
namespace zelkora {

void drawTrackStep(Context&, int, int) {}
void drawTrackItem(Context&, std::string_view, int, int) {}

} // namespace zelkora
