#include "display/results.h"

// Placeholder until the result screens are built.
namespace zelkora {

void showResults(Context&) {}

} // namespace zelkora
