// Composed pictures compared with PNG files under tests/display/golden/.
// ZELKORA_UPDATE_GOLDEN=1 writes the files from what is composed now. A
// picture that differs is written beside the test's output, with a picture
// of the difference, so that a person can look at both.
#pragma once

#include "platform/picture/picture.h"

#include <string>

namespace zelkora::testing {

void expectGoldenPicture(const std::string& name, const Picture& actual);

// White where the two differ; the rest of `actual` dimmed to blue.
Picture differencePicture(const Picture& expected, const Picture& actual);

} // namespace zelkora::testing
